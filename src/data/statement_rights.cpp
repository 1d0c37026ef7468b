#include "statement_rights.h"

#include "sqlite_connection.h"
#include "sqlite_database.h"

#include <algorithm>

namespace {

// The schema of the client's data; the SQL Server tables live in it.
const QString kSchema = QStringLiteral("Quorvanta");

struct Collected
{
    DatabaseRights rights;
};

int authorize(void *data, int action, const char *first, const char *second, const char *database, const char *)
{
    // A batch's own temporary tables need no right on the server.
    if (!database || QByteArrayView(database) != "main")
        return SQLITE_OK;
    auto &rights = static_cast<Collected *>(data)->rights;
    if (action == SQLITE_READ && first && QByteArrayView(first) != "sqlite_master") {
        TableRights &table = rights[QString::fromUtf8(first)];
        // A table read without a column (a count of its rows) still needs one readable column:
        // the empty name stands for that until the schema's first column replaces it.
        const QString column = QString::fromUtf8(second ? second : "");
        if (!table.readColumns.contains(column))
            table.readColumns << column;
    } else if (action == SQLITE_INSERT && first) {
        rights[QString::fromUtf8(first)].insert = true;
    }
    return SQLITE_OK;
}

// The schema's columns of table, in order.
QStringList columnsOf(const SqliteConnection &db, const QString &table)
{
    QStringList out;
    SqliteStatement info(db.get(), "SELECT name FROM pragma_table_info(?1) ORDER BY cid");
    info.bind(table);
    while (info.step())
        out << QString::fromUtf8(info.text(0).toByteArray());
    return out;
}

SqliteConnection schemaDatabase()
{
    SqliteConnection db = openDb(QStringLiteral(":memory:"), true, 0);
    db.exec(schemaText(Dialect::Sqlite).toUtf8().constData());
    return db;
}

DatabaseRights rightsOf(const std::vector<Statement> &statements)
{
    const SqliteConnection db = schemaDatabase();
    Collected collected;
    sqlite3_set_authorizer(db.get(), authorize, &collected);
    for (const Statement statement : statements) {
        const QByteArray sql = statementText(statement, Dialect::Sqlite).toUtf8();
        const char *tail = sql.constData();
        const char *end = tail + sql.size();
        while (tail < end) {
            SqliteStatement compiled(db.get(), tail, int(end - tail), &tail);
            if (!compiled)
                break;
            // Run on the empty schema, unbound, so that what a batch creates is there for its next
            // statement; what fails there (a NULL where none may be) fails after the compile.
            try {
                while (compiled.step()) {
                }
            } catch (const SqliteError &) {
            }
        }
    }
    sqlite3_set_authorizer(db.get(), nullptr, nullptr);
    for (auto &[table, rights] : collected.rights) {
        const QStringList schemaOrder = columnsOf(db, table);
        QStringList ordered;
        for (const QString &column : schemaOrder)
            if (rights.readColumns.contains(column, Qt::CaseInsensitive))
                ordered << column;
        if (ordered.isEmpty() && rights.readColumns.contains(QString()) && !schemaOrder.isEmpty())
            ordered << schemaOrder.first();
        rights.readColumns = ordered;
    }
    return std::move(collected.rights);
}

// A bracketed T-SQL name.
QString bracketed(const QString &name)
{
    return u'[' + QString(name).replace(u']', QStringLiteral("]]")) + u']';
}

} // namespace

DatabaseRights statementRights(Statement statement)
{
    return rightsOf({statement});
}

DatabaseRights clientRights()
{
    std::vector<Statement> client;
    for (const StatementInfo &info : statementCatalogue())
        if (!info.operatorOnly)
            client.push_back(info.id);
    return rightsOf(client);
}

std::optional<QString> grantsScript(const QString &login, const DatabaseRights &rights)
{
    if (login.isEmpty() || login.size() > 128 ||
        std::any_of(login.begin(), login.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return std::nullopt;
    const QString user = bracketed(login);
    QString out =
        QStringLiteral("-- The rights of the student workstations' login %1: the columns the client reads and the\n"
                       "-- result rows it inserts, nothing else. Run in the client's database as its owner.\n"
                       "IF USER_ID(N'%2') IS NULL CREATE USER %1 FOR LOGIN %1;\n")
            .arg(user, QString(login).replace(u'\'', QStringLiteral("''")));
    for (const auto &[table, granted] : rights) {
        const QString object = bracketed(kSchema) + u'.' + bracketed(table);
        if (!granted.readColumns.isEmpty()) {
            QStringList columns;
            for (const QString &column : granted.readColumns)
                columns << bracketed(column);
            out += QStringLiteral("GRANT SELECT ON %1 (%2) TO %3;\n")
                       .arg(object, columns.join(QStringLiteral(", ")), user);
        }
        if (granted.insert)
            out += QStringLiteral("GRANT INSERT ON %1 TO %2;\n").arg(object, user);
    }
    return out;
}
