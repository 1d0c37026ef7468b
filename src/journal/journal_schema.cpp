#include "journal_schema.h"

#include "data/sqlite_connection.h"

namespace journal_schema {

namespace {

// Every table, the order a new file gains them in.
template <class F> void forEachTable(F &&f)
{
    f(Test{});
    f(Question{});
    f(Pending{});
    f(PendingParam{});
    f(Rejected{});
    f(Refused{});
    f(RefusedParam{});
}

QByteArray declared(const ColumnDef &column)
{
    QByteArray out = column.name;
    if (*column.declaration)
        out += QByteArray(" ") + column.declaration;
    return out;
}

} // namespace

void Layout::read(sqlite3 *db)
{
    present_.clear();
    forEachTable([&](auto table) {
        using Table = decltype(table);
        // The name is one of the fixed ones above, never the file's.
        SqliteStatement columns(db, "SELECT name FROM pragma_table_info(?)");
        columns.bind(QByteArray(Table::table));
        bool any = false;
        while (columns.step()) {
            any = true;
            present_.insert(qualified(Table::table, columns.text(0).toByteArray().constData()));
        }
        if (any)
            present_.insert(Table::table);
    });
}

bool Layout::lacksAny() const
{
    bool lacks = false;
    forEachTable([&](auto table) {
        using Table = decltype(table);
        for (int column = 0; column < Table::Count; ++column)
            lacks = lacks || !has<Table>(typename Table::Column(column));
    });
    return lacks;
}

void Layout::addMissing(const SqliteConnection &db)
{
    forEachTable([&](auto table) {
        using Table = decltype(table);
        if (!has<Table>()) {
            QByteArray sql = QByteArray("CREATE TABLE ") + Table::table + " (";
            for (const ColumnDef &column : Table::columns)
                sql += declared(column) + ", ";
            sql += QByteArray("PRIMARY KEY (") + Table::key + "))";
            db.exec(sql.constData());
        } else {
            for (const ColumnDef &column : Table::columns)
                if (!present_.contains(qualified(Table::table, column.name)))
                    db.exec(
                        (QByteArray("ALTER TABLE ") + Table::table + " ADD COLUMN " + declared(column)).constData());
        }
    });
    read(db.get());
}

} // namespace journal_schema
