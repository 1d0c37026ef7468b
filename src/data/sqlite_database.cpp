#include "sqlite_database.h"

#include "sqlite_connection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>
#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a student or operator can meet, in the client's terms; none where the engine's text serves.
std::optional<Outcome> saidOf(int code, const QString &path)
{
    const QStringList file{QDir::toNativeSeparators(path)};
    switch (code & 0xFF) {
    case SQLITE_CANTOPEN:
        return Outcome(OutcomeCode::EngineCannotOpen, file);
    case SQLITE_NOTADB:
        return Outcome(OutcomeCode::EngineNotDatabase, file);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Outcome(OutcomeCode::EngineBusy, file);
    case SQLITE_READONLY:
        return Outcome(OutcomeCode::EngineReadOnly, file);
    case SQLITE_CORRUPT:
        return Outcome(OutcomeCode::EngineCorrupt, file);
    default:
        return std::nullopt;
    }
}

// Why the engine could not open or write path, in the client's terms.
DatabaseFault faultOf(int code, const QString &path)
{
    switch (code & 0xFF) {
    case SQLITE_CANTOPEN: {
        struct stat info = {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return errno == ENOENT || errno == ENOTDIR ? DatabaseFault::FileMissing : DatabaseFault::FileUnreadable;
        // The account's effective rights, as the engine met them.
        return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK | W_OK, AT_EACCESS) != 0
                   ? DatabaseFault::FileUnreadable
                   : DatabaseFault::Other;
    }
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return DatabaseFault::FileUnreadable;
    default:
        return DatabaseFault::Other;
    }
}

DatabaseError engineError(int code, const QString &engineText, const QString &path)
{
    DatabaseError error(code, engineText);
    error.own = saidOf(code, path);
    error.fault = faultOf(code, path);
    return error;
}

// work(), with the engine's failures reported as the client reports them.
template <typename Work> auto translated(const QString &path, Work work)
{
    try {
        return work();
    } catch (const SqliteError &e) {
        throw engineError(e.code, QString::fromUtf8(e.what()), path);
    }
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

void bindValue(SqliteStatement &stmt, const QVariant &v, ParamType type)
{
    if (v.isNull()) {
        stmt.bindNull();
        return;
    }
    switch (type) {
    case ParamType::Integer:
        stmt.bind(qint64(v.toLongLong()));
        return;
    case ParamType::Boolean:
        stmt.bind(qint64(v.toBool() ? 1 : 0));
        return;
    case ParamType::Float:
        stmt.bind(v.toDouble());
        return;
    case ParamType::Blob:
        stmt.bindBlob(v.toByteArray());
        return;
    case ParamType::Text:
        break;
    }
    stmt.bind(v.toString());
}

// What a column's values become: dates by the declared type, GUID text as the statement says.
struct ColumnKind
{
    bool date = false;
    bool guid = false;
    bool trim = false; // trailing spaces of text dropped as it is fetched
};

QByteArrayView trimmed(QByteArrayView utf8, const ColumnKind &kind)
{
    if (kind.trim)
        while (!utf8.isEmpty() && utf8.back() == ' ')
            utf8.chop(1);
    return utf8;
}

QVariant columnValue(const SqliteStatement &stmt, int i, const ColumnKind &kind, QByteArray &texts)
{
    switch (stmt.type(i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(stmt.integer(i));
    case SQLITE_FLOAT:
        return stmt.real(i);
    case SQLITE_BLOB:
        return stmt.bytes(i).toByteArray();
    default:
        break;
    }
    const QByteArrayView utf8 = trimmed(stmt.text(i), kind);
    // Kept as the engine gave it and read when asked: a date is made only for a cell that is read.
    if (quint64(texts.size()) + quint64(utf8.size()) <= std::numeric_limits<quint32>::max()) {
        const StoredText stored{quint32(texts.size()), quint32(utf8.size()),
                                kind.date   ? StoredText::Date
                                : kind.guid ? StoredText::Guid
                                            : StoredText::Text};
        texts.append(utf8);
        return QVariant::fromValue(stored);
    }
    const QString text = QString::fromUtf8(utf8);
    if (kind.date)
        return dateOrText(text);
    return kind.guid ? canonicalGuid(text) : text;
}

std::vector<ColumnKind> columnKinds(const SqliteStatement &stmt, QStringList &columns, const StatementInfo &info)
{
    std::vector<ColumnKind> kinds;
    for (int i = 0; i < stmt.columnCount(); ++i) {
        columns << stmt.columnName(i);
        const char *declared = stmt.declaredType(i);
        kinds.push_back({declared && QByteArray(declared).toUpper().contains("DATE"),
                         columnIndexOf(info.guidColumns, columns.last()) >= 0, info.trim});
    }
    return kinds;
}

// Prepares and binds every statement of sql in turn and hands it to step, which runs it.
template <typename Step>
void eachStatement(const SqliteConnection &db, const QString &sql, const Params &params, const StatementInfo &info,
                   Step step)
{
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = utf8.constData();
    const char *end = tail + utf8.size();
    while (tail < end) {
        SqliteStatement stmt(db.get(), tail, int(end - tail), &tail);
        if (!stmt)
            continue; // whitespace or a comment
        for (int p = 1; p <= stmt.parameterCount(); ++p) {
            const QString name = stmt.parameterName(p);
            const ParamDef *def = paramDef(info.params, name);
            const QVariant value = params.value(name);
            bindValue(stmt, value, def ? def->type : inferParamType(value));
        }
        step(stmt);
    }
}

// Runs every statement of sql; the first that yields columns gives the result set.
ResultSet execute(const SqliteConnection &db, const QString &sql, const Params &params, const StatementInfo &info = {})
{
    ResultSet result;
    bool haveResult = false;
    eachStatement(db, sql, params, info, [&](SqliteStatement &stmt) {
        const int columnCount = stmt.columnCount();
        QStringList columns;
        const std::vector<ColumnKind> kinds = columnKinds(stmt, columns, info);
        std::vector<QVariant> values;
        values.reserve(std::size_t(columnCount) * 64);
        QByteArray texts;
        while (stmt.step())
            for (int i = 0; i < columnCount; ++i)
                values.push_back(columnValue(stmt, i, kinds[std::size_t(i)], texts));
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
    StatementCursor(const SqliteStatement &stmt, const std::vector<ColumnKind> &kinds) : stmt_(stmt), kinds_(kinds) {}
    QString text(int column) const override
    {
        const ColumnKind &kind = kinds_.at(std::size_t(column));
        const int type = stmt_.type(column);
        if (type == SQLITE_NULL)
            return {};
        if (type == SQLITE_FLOAT)
            return QVariant(stmt_.real(column)).toString();
        if (type != SQLITE_TEXT) // whole numbers and bytes read as they are
            return QString::fromUtf8(stmt_.text(column));
        const QByteArrayView utf8 = trimmed(stmt_.text(column), kind);
        if (kind.date)
            return dateOrText(QString::fromUtf8(utf8)).toString();
        if (kind.guid && isCanonicalGuidUtf8(utf8.data(), utf8.size()))
            return QString::fromLatin1(utf8);
        const QString text = QString::fromUtf8(utf8);
        return kind.guid ? canonicalGuid(text) : text;
    }
    qint64 integer(int column) const override
    {
        // Whole numbers as the engine keeps them; anything else converted as a result set would.
        const int type = stmt_.type(column);
        if (type == SQLITE_INTEGER)
            return stmt_.integer(column);
        if (type == SQLITE_FLOAT)
            return QVariant(stmt_.real(column)).toLongLong();
        return QVariant(text(column)).toLongLong();
    }

private:
    const SqliteStatement &stmt_;
    const std::vector<ColumnKind> &kinds_;
};

} // namespace

SqliteConnection openDb(const QString &path, bool create, int busyMs)
{
    // A connection lives for one operation on one thread: no locking of its own is needed.
    SqliteConnection db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0));
    sqlite3_busy_timeout(db.get(), busyMs);
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_create_collation_v2(db.get(), "QUIZ_TEXT", SQLITE_UTF16_ALIGNED, nullptr, compareAsServer, nullptr);
    return db;
}

SqliteDatabase::SqliteDatabase(QString path, bool create, ServerDeadlines deadlines)
    : path_(std::move(path)), create_(create), busyMs_(deadlines.statementSeconds * 1000)
{
}

SqliteDatabase::~SqliteDatabase() = default;

void SqliteDatabase::holdOpen(bool hold)
{
    hold_ = hold;
    if (!hold)
        held_.reset();
}

template <typename Act> auto SqliteDatabase::onConnection(Act act)
{
    if (!hold_)
        return act(openDb(path_, create_, busyMs_));
    if (!held_)
        held_ = std::make_unique<SqliteConnection>(openDb(path_, create_, busyMs_));
    try {
        return act(*held_);
    } catch (...) {
        held_.reset(); // a failed statement leaves nothing open to the next one
        throw;
    }
}

ResultSet SqliteDatabase::run(Statement statement, const Params &params)
{
    const StatementInfo &info = statementInfo(statement);
    const QString sql = statementText(statement, Dialect::Sqlite);
    return translated(path_, [&] {
        return onConnection([&](const SqliteConnection &db) {
            ResultSet result;
            if (info.command) {
                // The write lock first: a command that reads before it writes (the one-result rule) must
                // not act on rows another client is changing meanwhile.
                db.exec("BEGIN IMMEDIATE");
                try {
                    result = execute(db, sql, params, info);
                    db.exec("COMMIT");
                } catch (...) {
                    db.rollback();
                    throw;
                }
            } else if (info.errorFlag.isEmpty()) {
                result = execute(db, sql, params, info);
            } else {
                // The batch answers for its own failures: all or nothing, and a flag instead of an error.
                db.exec("BEGIN");
                try {
                    result = execute(db, sql, params, info);
                    db.exec("COMMIT");
                    result.setOutput(info.errorFlag, 0);
                } catch (const SqliteError &) {
                    db.rollback();
                    result = ResultSet();
                    result.setOutput(info.errorFlag, 1);
                }
            }
            return result;
        });
    });
}

void SqliteDatabase::read(Statement statement, const Params &params, RowReader &reader)
{
    const StatementInfo &info = statementInfo(statement);
    // Commands and self-reporting batches keep their transactions: they come whole through run().
    if (info.command || !info.errorFlag.isEmpty()) {
        Database::read(statement, params, reader);
        return;
    }
    translated(path_, [&] {
        onConnection([&](const SqliteConnection &db) {
            bool haveResult = false;
            eachStatement(db, statementText(statement, Dialect::Sqlite), params, info, [&](SqliteStatement &stmt) {
                QStringList columns;
                const std::vector<ColumnKind> kinds = columnKinds(stmt, columns, info);
                const bool taken = !haveResult && !columns.isEmpty();
                if (taken)
                    reader.start(columns);
                const StatementCursor cursor(stmt, kinds);
                while (stmt.step())
                    if (taken)
                        reader.row(cursor);
                haveResult = haveResult || taken;
            });
            if (!haveResult)
                reader.start({});
        });
    });
}

void SqliteDatabase::probe()
{
    translated(path_, [&] {
        onConnection([&](const SqliteConnection &db) {
            SqliteStatement count(db.get(), "SELECT count(*) FROM sqlite_master");
            if (!count.step())
                db.fail();
            // An empty file opens as an empty database: it is no institution's, whatever its name.
            if (!create_ && count.integer(0) == 0)
                throw engineError(SQLITE_NOTADB, {}, path_);
            // The engine quietly opens a write-protected file for reading only; the student would learn it
            // only when the result cannot be saved. Its journal needs the folder writable too.
            const QByteArray folder = QFile::encodeName(QFileInfo(path_).absolutePath());
            if (sqlite3_db_readonly(db.get(), "main") == 1 || ::access(folder.constData(), W_OK | X_OK) != 0)
                throw engineError(SQLITE_READONLY, {}, path_);
        });
    });
}

void SqliteDatabase::runScript(const QString &sql)
{
    translated(path_, [&] { openDb(path_, create_, busyMs_).exec(sql.toUtf8().constData()); });
}

ResultSet SqliteDatabase::runText(const QString &sql, const Params &params, const std::vector<ParamDef> &types)
{
    return translated(path_, [&] { return execute(openDb(path_, create_, busyMs_), sql, params, {.params = types}); });
}

std::unique_ptr<SqliteDatabase::Session> SqliteDatabase::openSession()
{
    return translated(path_, [&] {
        return std::unique_ptr<Session>(
            new Session(std::make_unique<SqliteConnection>(openDb(path_, create_, busyMs_)), path_));
    });
}

SqliteDatabase::Session::Session(std::unique_ptr<SqliteConnection> db, QString path)
    : db_(std::move(db)), path_(std::move(path))
{
}

SqliteDatabase::Session::~Session() = default;

ResultSet SqliteDatabase::Session::runText(const QString &sql, const Params &params)
{
    return translated(path_, [&] { return execute(*db_, sql, params); });
}

void SqliteDatabase::Session::runScript(const QString &sql)
{
    translated(path_, [&] { db_->exec(sql.toUtf8().constData()); });
}
