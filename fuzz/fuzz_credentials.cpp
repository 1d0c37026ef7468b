// The credentials reader on any file content.
#include "data/credentials_file.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Student.cert"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char *>(data), qint64(size));
    f.close();
    // The file is there: it is read, or it is damaged; never missing.
    const Result<Credentials> read = readCredentialsFile(path);
    if (!read && read.failure().code != OutcomeCode::CredentialsFileDamaged)
        __builtin_trap();
    return 0;
}
