#pragma once
// Named, typed access to the members of an in-memory table's row struct.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>
#include <vector>

// One member of a record, with the names it is stored and read under: one list a record, so
// that the places it is kept and read from cannot spell a member differently.
template <class Row> struct TableField
{
    QString name;   // as the record is kept (the answer journal's names, on disk already)
    QString column; // the column of the server's rows it is read from; empty when they lack it
    QMetaType type;
    std::function<QVariant(const Row &)> get;
    std::function<void(Row &, const QVariant &)> set;
};

template <class Row, class T> TableField<Row> tableField(const char *name, const char *column, T Row::*member)
{
    return {QString::fromLatin1(name), QString::fromLatin1(column), QMetaType::fromType<T>(),
            [member](const Row &row) { return QVariant::fromValue(row.*member); },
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
