#pragma once
// Rows of the journal's tables read and written by column name (see journal_schema.h).

#include "data/sqlite_connection.h"
#include "journal_schema.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>

namespace journal_schema {

// The columns of Table in a stepped statement that selected them with Layout::select, from first on.
template <class Table> class Cells
{
public:
    using Column = typename Table::Column;

    explicit Cells(const SqliteStatement &row, int first = 0) : row_(row), first_(first) {}

    int at(Column column) const { return first_ + int(column); }
    bool isNull(Column column) const { return row_.type(at(column)) == SQLITE_NULL; }
    QByteArray utf8(Column column) const { return row_.text(at(column)).toByteArray(); }
    QString text(Column column) const { return QString::fromUtf8(row_.text(at(column))); }
    qint64 integer(Column column) const { return row_.integer(at(column)); }
    double real(Column column) const { return row_.real(at(column)); }
    QByteArray bytes(Column column) const { return row_.bytes(at(column)).toByteArray(); }
    QDateTime isoTime(Column column, Qt::DateFormat format = Qt::ISODate) const
    {
        return QDateTime::fromString(text(column), format);
    }
    // Milliseconds since the epoch, in UTC; invalid when NULL.
    QDateTime wallClock(Column column) const
    {
        return isNull(column) ? QDateTime() : QDateTime::fromMSecsSinceEpoch(integer(column), Qt::UTC);
    }

private:
    const SqliteStatement &row_;
    int first_;
};

// One row of Table: "INSERT [OR REPLACE] INTO table (every column) VALUES (...)", each value set
// by its column; a column left unset is NULL.
template <class Table> class RowInsert
{
public:
    using Column = typename Table::Column;

    explicit RowInsert(sqlite3 *db, const char *verb = "INSERT") : db_(db), verb_(verb) {}

    RowInsert &set(Column column, const QString &text) { return set(column, text.toUtf8()); }
    RowInsert &set(Column column, const QByteArray &utf8)
    {
        return with(column, [utf8](SqliteStatement &s) { s.bind(utf8); });
    }
    RowInsert &set(Column column, qint64 value)
    {
        return with(column, [value](SqliteStatement &s) { s.bind(value); });
    }
    // bind: binds the one value of column, in whatever way its kind asks.
    RowInsert &with(Column column, std::function<void(SqliteStatement &)> bind)
    {
        binders_[column] = std::move(bind);
        return *this;
    }

    void step()
    {
        QByteArray sql = QByteArray(verb_) + " INTO " + Table::table + " (" + columnList<Table>() + ") VALUES (";
        for (int i = 0; i < Table::Count; ++i)
            sql += i ? ", ?" : "?";
        sql += ')';
        SqliteStatement insert(db_, sql.constData());
        for (const auto &bind : binders_)
            bind ? bind(insert) : void(insert.bindNull());
        insert.step();
    }

private:
    sqlite3 *db_;
    const char *verb_;
    std::array<std::function<void(SqliteStatement &)>, Table::Count> binders_;
};

} // namespace journal_schema
