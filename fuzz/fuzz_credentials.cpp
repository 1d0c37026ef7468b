// The credentials reader on any file content.
#include "data/credentials_file.h"

#include <QFile>
#include <QTemporaryDir>

// Writes each input to one reused temporary file, reads it as credentials and traps on any status
// other than 0 or -2.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Student.cert"));
    QFile f(path);
    // Truncating keeps a longer earlier input from leaving its tail.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char *>(data), qint64(size));
    f.close();
    const Credentials cert = readCredentialsFile(path);
    if (cert.status != 0 && cert.status != -2)
        __builtin_trap();
    return 0;
}
