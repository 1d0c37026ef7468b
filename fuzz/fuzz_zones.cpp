// Link targets as zone names, and links read from any bytes taken as a PDF.
#include "session/page_links.h"
#include "session/zones.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString target = QString::fromUtf8(bytes);
    const QString name = zoneName(target);
    // The name is what follows the last folder or drive separator: none of them is left in it.
    if (name.contains(u'\\') || name.contains(u':'))
        __builtin_trap();
    // A target that is a plain name already comes back unchanged.
    if (!target.contains(u'%') && !target.contains(u'/') && !target.contains(u'\\') && !target.contains(u':') &&
        name != target)
        __builtin_trap();
    // An answer zone's letter is its own last character, in its own alphabet.
    if (zoneKind(name) == ZoneKind::Answer && !name.contains(u'%') && answerLetter(name) != name.back().toUpper())
        __builtin_trap();
    if (bytes.startsWith("%PDF"))
        for (const PageLink &link : readPageLinks(bytes, 0))
            // A zone the pointer is tested against has a real place on the page.
            if (!std::isfinite(link.rect.x()) || !std::isfinite(link.rect.y()) || !std::isfinite(link.rect.width()) ||
                !std::isfinite(link.rect.height()))
                __builtin_trap();
    return 0;
}
