#include "sqlite_database.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <limits>
#include <memory>

#include <unistd.h>

namespace {

constexpr int kBusyTimeoutMs = 3000;

struct CloseDb
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
struct Finalize
{
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;
using StmtHandle = std::unique_ptr<sqlite3_stmt, Finalize>;

// What a student or operator can meet, in their language; the engine's text for the rest.
QString messageOf(int code, const QString &engineText, const QString &path)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (code & 0xFF) {
    case SQLITE_CANTOPEN:
        return QStringLiteral("Не удалось открыть файл базы данных %1").arg(file);
    case SQLITE_NOTADB:
        return QStringLiteral("Файл %1 не является базой данных").arg(file);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("База данных %1 занята другой программой. Повторите действие позже.").arg(file);
    case SQLITE_READONLY:
        return QStringLiteral("База данных %1 открыта только для чтения: файл или его папка закрыты для записи")
            .arg(file);
    case SQLITE_CORRUPT:
        return QStringLiteral("Файл базы данных %1 повреждён").arg(file);
    default:
        return engineText;
    }
}

[[noreturn]] void fail(sqlite3 *db, const QString &path)
{
    const int code = sqlite3_extended_errcode(db);
    throw DatabaseError(code, messageOf(code, QString::fromUtf8(sqlite3_errmsg(db)), path));
}

// Text compared as an institution's SQL Server compares it (a case-insensitive collation):
// letter case of every alphabet ignored, and trailing spaces too.
int compareAsServer(void *, int leftBytes, const void *left, int rightBytes, const void *right)
{
    auto view = [](const void *data, int bytes) {
        QStringView text(static_cast<const char16_t *>(data), bytes / 2);
        while (!text.isEmpty() && text.back() == u' ')
            text.chop(1);
        return text;
    };
    return view(left, leftBytes).compare(view(right, rightBytes), Qt::CaseInsensitive);
}

DbHandle openDb(const QString &path, bool create)
{
    sqlite3 *raw = nullptr;
    // A connection lives for one operation on one thread: no locking of its own is needed.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK)
        fail(db.get(), path);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_create_collation_v2(db.get(), "QUIZ_TEXT", SQLITE_UTF16_ALIGNED, nullptr, compareAsServer, nullptr);
    return db;
}

int bindValue(sqlite3_stmt *stmt, int index, const QVariant &v, ParamType type)
{
    if (v.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (type) {
    case ParamType::Integer:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case ParamType::Boolean:
        return sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
    case ParamType::Float:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    case ParamType::Blob: {
        const QByteArray bytes = v.toByteArray();
        return sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    case ParamType::Text:
        break;
    }
    const QByteArray utf8 = v.toString().toUtf8();
    return sqlite3_bind_text64(stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

// What a column's values become: dates by the declared type, GUID text as the statement says.
struct ColumnKind
{
    bool date = false;
    bool guid = false;
    bool trim = false; // trailing spaces of text dropped as it is fetched
};

QVariant columnValue(sqlite3_stmt *stmt, int i, const ColumnKind &kind, QByteArray &texts)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, i);
    case SQLITE_BLOB: {
        const void *data = sqlite3_column_blob(stmt, i);
        return QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(stmt, i));
    }
    default:
        break;
    }
    const char *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
    int size = sqlite3_column_bytes(stmt, i);
    if (kind.trim)
        while (size > 0 && utf8[size - 1] == ' ')
            --size;
    // Kept as the engine gave it and read when asked: a date is made only for a cell that is read.
    if (quint64(texts.size()) + quint64(size) <= std::numeric_limits<quint32>::max()) {
        const StoredText stored{quint32(texts.size()), quint32(size),
                                kind.date   ? StoredText::Date
                                : kind.guid ? StoredText::Guid
                                            : StoredText::Text};
        texts.append(utf8, size);
        return QVariant::fromValue(stored);
    }
    const QString text = QString::fromUtf8(utf8, size);
    if (kind.date)
        return dateOrText(text);
    return kind.guid ? canonicalGuid(text) : text;
}

std::vector<ColumnKind> columnKinds(sqlite3_stmt *stmt, QStringList &columns, const StatementInfo &info)
{
    std::vector<ColumnKind> kinds;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
        columns << QString::fromUtf8(sqlite3_column_name(stmt, i));
        const char *declared = sqlite3_column_decltype(stmt, i);
        kinds.push_back({declared && QByteArray(declared).toUpper().contains("DATE"),
                         columnIndexOf(info.guidColumns, columns.last()) >= 0, info.trim});
    }
    return kinds;
}

// Prepares and binds every statement of sql in turn and hands it to step, which runs it.
template <typename Step>
void eachStatement(sqlite3 *db, const QString &path, const QString &sql, const Params &params,
                   const StatementInfo &info, Step step)
{
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = utf8.constData();
    const char *end = tail + utf8.size();
    while (tail < end) {
        sqlite3_stmt *raw = nullptr;
        if (sqlite3_prepare_v2(db, tail, int(end - tail), &raw, &tail) != SQLITE_OK)
            fail(db, path);
        StmtHandle stmt(raw);
        if (!stmt)
            continue; // whitespace or a comment
        for (int p = 1; p <= sqlite3_bind_parameter_count(stmt.get()); ++p) {
            const char *rawName = sqlite3_bind_parameter_name(stmt.get(), p);
            const QString name = rawName ? QString::fromUtf8(rawName + 1) : QString();
            const ParamDef *def = paramDef(info.params, name);
            const QVariant value = params.value(name);
            if (bindValue(stmt.get(), p, value, def ? def->type : inferParamType(value)) != SQLITE_OK)
                fail(db, path);
        }
        step(stmt.get());
    }
}

// Steps stmt to its end, each row handed to row.
template <typename Row> void eachRow(sqlite3 *db, const QString &path, sqlite3_stmt *stmt, Row row)
{
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        row();
    if (rc != SQLITE_DONE)
        fail(db, path);
}

// Runs every statement of sql; the first that yields columns gives the result set.
ResultSet execute(sqlite3 *db, const QString &path, const QString &sql, const Params &params,
                  const StatementInfo &info = {})
{
    ResultSet result;
    bool haveResult = false;
    eachStatement(db, path, sql, params, info, [&](sqlite3_stmt *stmt) {
        const int columnCount = sqlite3_column_count(stmt);
        QStringList columns;
        const std::vector<ColumnKind> kinds = columnKinds(stmt, columns, info);
        std::vector<QVariant> values;
        values.reserve(std::size_t(columnCount) * 64);
        QByteArray texts;
        eachRow(db, path, stmt, [&] {
            for (int i = 0; i < columnCount; ++i)
                values.push_back(columnValue(stmt, i, kinds[std::size_t(i)], texts));
        });
        if (columnCount > 0 && !haveResult) {
            result = ResultSet(columns, std::move(values), std::move(texts));
            haveResult = true;
        }
    });
    return result;
}

// The row the statement stands on, read as a ResultSet of it would read.
class StatementCursor : public RowCursor
{
public:
    StatementCursor(sqlite3_stmt *stmt, const std::vector<ColumnKind> &kinds) : stmt_(stmt), kinds_(kinds) {}
    QString text(int column) const override
    {
        const ColumnKind &kind = kinds_.at(std::size_t(column));
        const int type = sqlite3_column_type(stmt_, column);
        if (type == SQLITE_NULL)
            return {};
        if (type == SQLITE_FLOAT)
            return QVariant(sqlite3_column_double(stmt_, column)).toString();
        const char *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
        int size = sqlite3_column_bytes(stmt_, column);
        if (type != SQLITE_TEXT) // whole numbers and bytes read as they are
            return QString::fromUtf8(utf8, size);
        if (kind.trim)
            while (size > 0 && utf8[size - 1] == ' ')
                --size;
        if (kind.date)
            return dateOrText(QString::fromUtf8(utf8, size)).toString();
        if (kind.guid && isCanonicalGuidUtf8(utf8, size))
            return QString::fromLatin1(utf8, size);
        const QString text = QString::fromUtf8(utf8, size);
        return kind.guid ? canonicalGuid(text) : text;
    }
    qint64 integer(int column) const override
    {
        // Whole numbers as the engine keeps them; anything else converted as a result set would.
        const int type = sqlite3_column_type(stmt_, column);
        if (type == SQLITE_INTEGER)
            return sqlite3_column_int64(stmt_, column);
        if (type == SQLITE_FLOAT)
            return QVariant(sqlite3_column_double(stmt_, column)).toLongLong();
        return QVariant(text(column)).toLongLong();
    }

private:
    sqlite3_stmt *stmt_;
    const std::vector<ColumnKind> &kinds_;
};

void exec(sqlite3 *db, const QString &path, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, path);
}

} // namespace

SqliteDatabase::SqliteDatabase(QString path, bool create) : path_(std::move(path)), create_(create) {}

ResultSet SqliteDatabase::run(Statement statement, const Params &params)
{
    const StatementInfo &info = statementInfo(statement);
    const QString sql = statementText(statement, Dialect::Sqlite);
    DbHandle db = openDb(path_, create_);
    ResultSet result;
    if (info.command) {
        // The write lock first: a command that reads before it writes (the one-result rule) must
        // not act on rows another client is changing meanwhile.
        exec(db.get(), path_, "BEGIN IMMEDIATE");
        try {
            result = execute(db.get(), path_, sql, params, info);
            exec(db.get(), path_, "COMMIT");
        } catch (const DatabaseError &) {
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } else if (info.errorFlag.isEmpty()) {
        result = execute(db.get(), path_, sql, params, info);
    } else {
        // The batch answers for its own failures: all or nothing, and a flag instead of an error.
        exec(db.get(), path_, "BEGIN");
        try {
            result = execute(db.get(), path_, sql, params, info);
            exec(db.get(), path_, "COMMIT");
            result.setOutput(info.errorFlag, 0);
        } catch (const DatabaseError &) {
            sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            result = ResultSet();
            result.setOutput(info.errorFlag, 1);
        }
    }
    return result;
}

void SqliteDatabase::read(Statement statement, const Params &params, RowReader &reader)
{
    const StatementInfo &info = statementInfo(statement);
    // Commands and self-reporting batches keep their transactions: they come whole through run().
    if (info.command || !info.errorFlag.isEmpty()) {
        Database::read(statement, params, reader);
        return;
    }
    DbHandle db = openDb(path_, create_);
    bool haveResult = false;
    eachStatement(db.get(), path_, statementText(statement, Dialect::Sqlite), params, info, [&](sqlite3_stmt *stmt) {
        QStringList columns;
        const std::vector<ColumnKind> kinds = columnKinds(stmt, columns, info);
        const bool taken = !haveResult && !columns.isEmpty();
        if (taken)
            reader.start(columns);
        const StatementCursor cursor(stmt, kinds);
        eachRow(db.get(), path_, stmt, [&] {
            if (taken)
                reader.row(cursor);
        });
        haveResult = haveResult || taken;
    });
    if (!haveResult)
        reader.start({});
}

void SqliteDatabase::probe()
{
    DbHandle db = openDb(path_, create_);
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT count(*) FROM sqlite_master", -1, &raw, nullptr) != SQLITE_OK)
        fail(db.get(), path_);
    StmtHandle count(raw);
    if (sqlite3_step(count.get()) != SQLITE_ROW)
        fail(db.get(), path_);
    // An empty file opens as an empty database: it is no institution's, whatever its name.
    if (!create_ && sqlite3_column_int(count.get(), 0) == 0)
        throw DatabaseError(SQLITE_NOTADB, messageOf(SQLITE_NOTADB, {}, path_));
    // The engine quietly opens a write-protected file for reading only; the student would learn it
    // only when the result cannot be saved. Its journal needs the folder writable too.
    const QByteArray folder = QFile::encodeName(QFileInfo(path_).absolutePath());
    if (sqlite3_db_readonly(db.get(), "main") == 1 || ::access(folder.constData(), W_OK | X_OK) != 0)
        throw DatabaseError(SQLITE_READONLY, messageOf(SQLITE_READONLY, {}, path_));
}

void SqliteDatabase::runScript(const QString &sql)
{
    DbHandle db = openDb(path_, create_);
    exec(db.get(), path_, sql.toUtf8().constData());
}

ResultSet SqliteDatabase::runText(const QString &sql, const Params &params, const std::vector<ParamDef> &types)
{
    DbHandle db = openDb(path_, create_);
    return execute(db.get(), path_, sql, params, {.params = types});
}

std::unique_ptr<SqliteDatabase::Session> SqliteDatabase::openSession()
{
    return std::unique_ptr<Session>(new Session(openDb(path_, create_).release(), path_));
}

SqliteDatabase::Session::~Session()
{
    sqlite3_close_v2(db_);
}

ResultSet SqliteDatabase::Session::runText(const QString &sql, const Params &params)
{
    return execute(db_, path_, sql, params);
}

void SqliteDatabase::Session::runScript(const QString &sql)
{
    exec(db_, path_, sql.toUtf8().constData());
}
