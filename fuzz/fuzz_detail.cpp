// The detail document of a saved result, as the history reads it.
#include "results/detail_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ResultSet rows = detailRows(bytes);
    for (int r = 0; r < rows.rowCount(); ++r)
        rows.text(r, u"VashOtv");
    detailRows(QString::fromUtf8(bytes));
    return 0;
}
