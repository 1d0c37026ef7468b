// Link targets as zone names, and links read from any bytes taken as a PDF.
#include "session/page_links.h"
#include "session/zones.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString name = zoneName(QString::fromUtf8(bytes));
    zoneKind(name);
    answerLetter(name);
    if (name.contains(u'/'))
        __builtin_trap(); // a decoded name is never a path
    if (bytes.startsWith("%PDF"))
        readPageLinks(bytes, 0);
    return 0;
}
