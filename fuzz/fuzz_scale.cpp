// The grading scale document, as bytes and as text, graded at a few percentages.
#include "results/grading_scale.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QVariant &document : {QVariant(bytes), QVariant(QString::fromUtf8(bytes))}) {
        const auto bands = parseScale(document, QLocale::c());
        if (!bands)
            continue;
        Grades g;
        for (double p : {0.0, 49.0, 50.0, 99.0, 100.0})
            gradeFor(p, p, g, *bands);
    }
    return 0;
}
