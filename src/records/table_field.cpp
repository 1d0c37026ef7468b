/*
 * Reads a field's QVariant as plain text, number or flag, falling back instead of failing.
 */
#include "table_field.h"

QString fieldText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

qint64 fieldInt(const QVariant &v)
{
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : 0;
}

bool fieldBool(const QVariant &v)
{
    return !v.isNull() && v.toBool();
}
