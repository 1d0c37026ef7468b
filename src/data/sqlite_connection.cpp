/*
 * Wraps SQLite calls so that a result code other than success becomes a SqliteError with the
 * connection's extended code and message. Both are read from the connection right after the
 * failing call, since a later call on it may replace them. Statements hold no connection pointer
 * of their own and ask the engine for it.
 */
#include "sqlite_connection.h"

#include <QFile>

namespace {

[[noreturn]] void failOn(sqlite3 *db)
{
    throw SqliteError(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
}

} // namespace

SqliteConnection::SqliteConnection(const QString &path, int flags)
{
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr) == SQLITE_OK)
        return;
    // The constructor throws, so no destructor closes what the engine made.
    const SqliteError error(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
    sqlite3_close_v2(db_);
    throw error;
}

void SqliteConnection::exec(const char *sql) const
{
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail();
}

void SqliteConnection::fail() const
{
    failOn(db_);
}

SqliteStatement::SqliteStatement(sqlite3 *db, const char *sql, int bytes, const char **tail)
{
    if (sqlite3_prepare_v2(db, sql, bytes, &stmt_, tail) != SQLITE_OK)
        failOn(db);
}

QString SqliteStatement::parameterName(int index) const
{
    const char *name = sqlite3_bind_parameter_name(stmt_, index);
    // The engine's name includes the leading ':', skipped here; a plain '?' has no name and gives
    // an empty string.
    return name ? QString::fromUtf8(name + 1) : QString();
}

SqliteStatement &SqliteStatement::bind(const QByteArray &utf8)
{
    // Parameters count from 1 and bound_ starts at 0, hence the increment first. SQLITE_TRANSIENT
    // makes the engine copy the bytes, which the QString overload needs: its UTF-8 is a temporary.
    return check(sqlite3_bind_text64(stmt_, ++bound_, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8));
}

SqliteStatement &SqliteStatement::bindBlob(const QByteArray &bytes)
{
    return check(
        sqlite3_bind_blob64(stmt_, ++bound_, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT));
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failOn(sqlite3_db_handle(stmt_));
    return rc == SQLITE_ROW;
}

SqliteStatement &SqliteStatement::check(int rc)
{
    if (rc != SQLITE_OK)
        failOn(sqlite3_db_handle(stmt_));
    return *this;
}
