// The update information and its signature check: the first 64 bytes are taken as the
// signature of the rest.
#include "update/update_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QByteArray key = publicKeyOf(QByteArray(32, '\x5a'));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    verifySignature(key, bytes.mid(64), bytes.left(64));
    const auto info = parseUpdateInfo(bytes);
    if (!info)
        return 0;
    // What was accepted is written by the tool and read back by the client as the same release.
    const auto reread = parseUpdateInfo(writeUpdateInfo(*info));
    if (!reread || reread->version != info->version || reread->files.size() != info->files.size())
        __builtin_trap();
    for (qsizetype i = 0; i < info->files.size(); ++i) {
        const UpdateFile &a = info->files[i], &b = reread->files[i];
        if (a.name != b.name || a.version != b.version || a.size != b.size || a.sha256 != b.sha256 || a.url != b.url ||
            a.executable != b.executable)
            __builtin_trap();
    }
    return 0;
}
