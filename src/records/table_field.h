#pragma once
// Named, typed access to the members of an in-memory table's row struct.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>
#include <vector>

template <class Row> struct TableField
{
    QString name;
    std::function<QVariant(const Row &)> get;
    std::function<void(Row &, const QVariant &)> set;
};

template <class Row, class T> TableField<Row> tableField(const char *name, T Row::*member)
{
    return {QString::fromLatin1(name), [member](const Row &row) { return QVariant::fromValue(row.*member); },
            [member](Row &row, const QVariant &v) { row.*member = v.value<T>(); }};
}

// Field names are matched ignoring letter case, as the data layer does for columns.
template <class Row> const TableField<Row> &fieldByName(QStringView name)
{
    for (const auto &f : Row::fields())
        if (name.compare(f.name, Qt::CaseInsensitive) == 0)
            return f;
    throw std::invalid_argument("unknown field: " + name.toString().toStdString());
}

// NULL or unconvertible values read as empty text, 0 or false.
QString fieldText(const QVariant &v);
qint64 fieldInt(const QVariant &v);
bool fieldBool(const QVariant &v);
