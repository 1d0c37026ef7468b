#pragma once
// The calls of the SQLite library that the embedded database and the answer journal make: a
// connection and its statements closed on every way out, and every failure thrown, binds too.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sqlite3.h>

#include <stdexcept>
#include <utility>

// What the engine reported: its extended result code, and its own text as what().
struct SqliteError : std::runtime_error
{
    SqliteError(int engineCode, const char *message) : std::runtime_error(message), code(engineCode) {}
    int code;
};

class SqliteConnection
{
public:
    // flags: SQLITE_OPEN_*. Throws SqliteError when the file cannot be opened.
    SqliteConnection(const QString &path, int flags);
    SqliteConnection(SqliteConnection &&other) noexcept : db_(std::exchange(other.db_, nullptr)) {}
    SqliteConnection &operator=(SqliteConnection &&) = delete;
    ~SqliteConnection() { sqlite3_close_v2(db_); }

    sqlite3 *get() const { return db_; }
    // Every statement of sql, without parameters.
    void exec(const char *sql) const;
    // Undoes the open transaction; nothing to report when there is none.
    void rollback() const noexcept { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }
    [[noreturn]] void fail() const;

private:
    sqlite3 *db_ = nullptr;
};

class SqliteStatement
{
public:
    // The first statement of sql (bytes long; to its end when -1), tail set past it when given.
    // None (false) when sql holds only white space or comments. Throws SqliteError.
    SqliteStatement(sqlite3 *db, const char *sql, int bytes = -1, const char **tail = nullptr);
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;
    ~SqliteStatement() { sqlite3_finalize(stmt_); }

    explicit operator bool() const { return stmt_ != nullptr; }

    // Values bound in order from the first parameter on; the engine keeps its own copy.
    int parameterCount() const { return sqlite3_bind_parameter_count(stmt_); }
    QString parameterName(int index) const; // from 1, without its ':'
    SqliteStatement &bindNull() { return check(sqlite3_bind_null(stmt_, ++bound_)); }
    SqliteStatement &bind(qint64 value) { return check(sqlite3_bind_int64(stmt_, ++bound_, value)); }
    SqliteStatement &bind(double value) { return check(sqlite3_bind_double(stmt_, ++bound_, value)); }
    SqliteStatement &bind(const QByteArray &utf8);
    SqliteStatement &bind(const QString &text) { return bind(text.toUtf8()); }
    SqliteStatement &bindBlob(const QByteArray &bytes);

    // True on a row, false once done. Throws SqliteError.
    bool step();

    // The row stepped to; text and bytes hold until the next step.
    int columnCount() const { return sqlite3_column_count(stmt_); }
    QString columnName(int column) const { return QString::fromUtf8(sqlite3_column_name(stmt_, column)); }
    const char *declaredType(int column) const { return sqlite3_column_decltype(stmt_, column); }
    int type(int column) const { return sqlite3_column_type(stmt_, column); }
    qint64 integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    double real(int column) const { return sqlite3_column_double(stmt_, column); }
    QByteArrayView text(int column) const
    {
        const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
        return {utf8, sqlite3_column_bytes(stmt_, column)};
    }
    QByteArrayView bytes(int column) const
    {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt_, column));
        return {data, sqlite3_column_bytes(stmt_, column)};
    }

private:
    SqliteStatement &check(int rc);

    sqlite3_stmt *stmt_ = nullptr;
    int bound_ = 0;
};
