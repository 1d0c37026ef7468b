// The update information and its signature check: the first 64 bytes are taken as the
// signature of the rest.
#include "update/update_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QByteArray key = publicKeyOf(QByteArray(32, '\x5a'));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    verifySignature(key, bytes.mid(64), bytes.left(64));
    QString error;
    if (const auto info = parseUpdateInfo(bytes, error))
        for (const UpdateFile &f : info->files)
            if (!isPlainFileName(f.name))
                __builtin_trap(); // nothing accepted may leave the program folder
    return 0;
}
