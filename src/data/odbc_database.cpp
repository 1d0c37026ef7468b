#include "odbc_database.h"

#include "odbc_diagnostics.h"
#include "odbc_rows.h"
#include "socket_watch.h"
#include "sql_text.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <sql.h>
#include <sqlext.h>

#include <deque>
#include <memory>

using odbc::check;
using odbc::fetchAll;

namespace {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC with 16-bit SQLWCHAR expected");

const SQLWCHAR *wide(const QString &s)
{
    return reinterpret_cast<const SQLWCHAR *>(s.utf16());
}

// The server's TCP port the connection string names, as FreeTDS ("PORT=1433") or Microsoft's
// driver ("Server={host,1433}") takes it; 0 when it names none.
int serverPort(const QString &connectionString)
{
    static const QRegularExpression port(QStringLiteral("(?:^|;)\\s*(?:PORT\\s*=\\s*\\{?|SERVER\\s*=[^;,]*,)(\\d+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return port.match(connectionString).captured(1).toInt();
}

} // namespace

// Environment and connection handles: one login, kept while its OdbcDatabase lives.
class OdbcDatabase::Session
{
public:
    Session(const QString &connectionString, int loginSeconds)
    {
        // A failed connect throws out of here, where no destructor runs: release what was made.
        try {
            open(connectionString, loginSeconds);
        } catch (...) {
            release();
            throw;
        }
    }
    ~Session() { release(); }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    SQLHDBC dbc() const { return dbc_; }
    const DriverSocket &socket() const { return *socket_; }
    // The driver found the connection broken; FreeTDS may say no more than "Unknown error" then.
    bool dead() const
    {
        SQLUINTEGER dead = SQL_CD_FALSE;
        return SQL_SUCCEEDED(SQLGetConnectAttr(dbc_, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
               dead == SQL_CD_TRUE;
    }

private:
    void open(const QString &connectionString, int loginSeconds)
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_)))
            throw DatabaseError(-1, Outcome(OutcomeCode::OdbcNotStarted));
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        check(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_), SQL_HANDLE_ENV, env_, true);
        // FreeTDS bounds the whole login by it, and gives up at once. SQL_ATTR_CONNECTION_TIMEOUT
        // is left alone: FreeTDS takes it only as a login deadline, never a statement's.
        SQLSetConnectAttr(dbc_, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(loginSeconds)), 0);
        socket_ = std::make_unique<DriverSocket>(serverPort(connectionString));
        SQLWCHAR out[1024];
        SQLSMALLINT outLength = 0;
        check(SQLDriverConnectW(dbc_, nullptr, const_cast<SQLWCHAR *>(wide(connectionString)), SQL_NTS, out,
                                SQLSMALLINT(std::size(out)), &outLength, SQL_DRIVER_NOPROMPT),
              SQL_HANDLE_DBC, dbc_, true);
        connected_ = true;
        socket_->settle();
    }
    void release()
    {
        socket_.reset(); // before the driver closes its own: the connection must end with it
        if (connected_)
            SQLDisconnect(dbc_);
        if (dbc_)
            SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        if (env_)
            SQLFreeHandle(SQL_HANDLE_ENV, env_);
        dbc_ = env_ = SQL_NULL_HANDLE;
        connected_ = false;
    }

    SQLHENV env_ = SQL_NULL_HANDLE;
    SQLHDBC dbc_ = SQL_NULL_HANDLE;
    bool connected_ = false;
    std::unique_ptr<DriverSocket> socket_;
};

namespace {

// How long after the driver's own deadline a server that does not acknowledge the cancel it
// was sent is cut off: a live server answers a cancel at once.
constexpr std::chrono::milliseconds kCancelGrace{1000};

// The statement handle of one statement: its parameters and cursor go with it.
class StatementHandle
{
public:
    StatementHandle(SQLHDBC dbc, int deadlineSeconds)
    {
        check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt_), SQL_HANDLE_DBC, dbc);
        // A driver that cannot bound a statement still has the watch over its connection.
        SQLSetStmtAttr(stmt_, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(deadlineSeconds)), 0);
    }
    ~StatementHandle()
    {
        if (stmt_)
            SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
    }
    StatementHandle(const StatementHandle &) = delete;
    StatementHandle &operator=(const StatementHandle &) = delete;
    SQLHSTMT get() const { return stmt_; }

private:
    SQLHSTMT stmt_ = SQL_NULL_HANDLE;
};

// A bound parameter's buffers; they must outlive the execution and every result set.
struct Bound
{
    QString name;
    ParamType type = ParamType::Text;
    bool output = false;
    std::u16string text;
    QByteArray bytes;
    SQLINTEGER integer = 0;
    unsigned char bit = 0;
    double real = 0;
    SQLLEN indicator = 0;
};

void bind(SQLHSTMT stmt, SQLUSMALLINT position, Bound &b, const QVariant &value)
{
    const bool null = value.isNull() && !b.output;
    const SQLSMALLINT io = b.output ? SQL_PARAM_OUTPUT : SQL_PARAM_INPUT;
    SQLRETURN rc = SQL_SUCCESS;
    switch (b.type) {
    case ParamType::Integer:
        b.integer = SQLINTEGER(value.toLongLong());
        b.indicator = null ? SQL_NULL_DATA : 0;
        rc = SQLBindParameter(stmt, position, io, SQL_C_SLONG, SQL_INTEGER, 0, 0, &b.integer, 0, &b.indicator);
        break;
    case ParamType::Boolean:
        b.bit = value.toBool() ? 1 : 0;
        b.indicator = null ? SQL_NULL_DATA : 0;
        rc = SQLBindParameter(stmt, position, io, SQL_C_BIT, SQL_BIT, 1, 0, &b.bit, 0, &b.indicator);
        break;
    case ParamType::Float:
        b.real = value.toDouble();
        b.indicator = null ? SQL_NULL_DATA : 0;
        rc = SQLBindParameter(stmt, position, io, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &b.real, 0, &b.indicator);
        break;
    case ParamType::Blob: {
        b.bytes = value.toByteArray();
        b.indicator = null ? SQL_NULL_DATA : SQLLEN(b.bytes.size());
        const SQLULEN size = SQLULEN(std::max<qsizetype>(b.bytes.size(), 1));
        rc = SQLBindParameter(stmt, position, io, SQL_C_BINARY, size > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY, size,
                              0, b.bytes.data(), SQLLEN(b.bytes.size()), &b.indicator);
        break;
    }
    case ParamType::Text: {
        const QString s = value.toString();
        b.text.assign(reinterpret_cast<const char16_t *>(s.utf16()), std::size_t(s.size()));
        b.indicator = null ? SQL_NULL_DATA : SQLLEN(b.text.size() * sizeof(char16_t));
        // Declared as NVARCHAR(4000) whatever the value's length, so that the server keeps one plan
        // a statement, not one a length; longer texts go as NVARCHAR(MAX).
        const bool longText = b.text.size() > 4000;
        const SQLULEN size = longText ? SQLULEN(b.text.size()) : 4000;
        rc = SQLBindParameter(stmt, position, io, SQL_C_WCHAR, longText ? SQL_WLONGVARCHAR : SQL_WVARCHAR, size, 0,
                              b.text.data(), SQLLEN(b.text.size() * sizeof(char16_t)), &b.indicator);
        break;
    }
    }
    check(rc, SQL_HANDLE_STMT, stmt);
}

// An identifier goes to the server as NULL or as a valid GUID: a NULL identifier of the
// institution's data arrives here as empty text, and '' does not convert to uniqueidentifier.
QVariant identifierValue(const ParamDef *def, const QString &name, const QVariant &value)
{
    if (!def || !def->guid || value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    if (!isGuidText(text))
        throw DatabaseError(-1, Outcome(OutcomeCode::ValueNotGuid, {name, text}));
    return text;
}

// SQL Server takes a statement's text as one batch; the SQLite driver of the tests takes one
// statement at a time.
QStringList statementsOf(const QString &sql, Dialect dialect)
{
    return dialect == Dialect::MsSql ? QStringList{sql} : splitStatements(sql);
}

// Binds the parameters of sql, each kept in bound until every result has been read, and runs it.
void bindAndRun(SQLHSTMT stmt, const QString &sql, const Params &params, const StatementInfo &info,
                std::deque<Bound> &bound)
{
    SQLFreeStmt(stmt, SQL_CLOSE);
    SQLFreeStmt(stmt, SQL_RESET_PARAMS);
    const PositionalSql positional = toPositional(sql);
    for (qsizetype k = 0; k < positional.parameters.size(); ++k) {
        const QString &name = positional.parameters.at(k);
        const ParamDef *def = paramDef(info.params, name);
        Bound &b = bound.emplace_back();
        b.name = name;
        b.type = def ? def->type : inferParamType(params.value(name));
        b.output = def && def->output;
        bind(stmt, SQLUSMALLINT(k + 1), b, identifierValue(def, name, params.value(name)));
    }
    const SQLRETURN rc = SQLExecDirectW(stmt, const_cast<SQLWCHAR *>(wide(positional.text)), SQL_NTS);
    if (rc != SQL_NO_DATA)
        check(rc, SQL_HANDLE_STMT, stmt);
}

// Runs the statements in turn; the first result set is the result. Output values are complete only
// after every result set has been read. A batch that reports its own status (info.errorFlag) does
// so in a last result set of that one column.
ResultSet execute(SQLHSTMT stmt, const QStringList &statements, const Params &params, const StatementInfo &info)
{
    const QString &statusColumn = info.errorFlag;
    std::deque<Bound> bound; // stable addresses
    ResultSet result;
    bool haveResult = false;
    QVariant status; // a batch's own status row, when it reports one: missing stays null
    for (const QString &sql : statements) {
        bindAndRun(stmt, sql, params, info, bound);
        for (;;) {
            SQLSMALLINT columnCount = 0;
            check(SQLNumResultCols(stmt, &columnCount), SQL_HANDLE_STMT, stmt);
            // Later result sets are read only while a batch's status row may still come.
            if (columnCount > 0 && (!haveResult || !statusColumn.isEmpty())) {
                ResultSet set = fetchAll(stmt, columnCount, info.guidColumns);
                const bool isStatus = !statusColumn.isEmpty() && set.columns().size() == 1 &&
                                      columnIndexOf(set.columns(), statusColumn) == 0;
                if (isStatus)
                    status = set.isEmpty() ? QVariant() : set.value(0, statusColumn);
                else if (!haveResult) {
                    result = std::move(set);
                    haveResult = true;
                }
            }
            const SQLRETURN rc = SQLMoreResults(stmt);
            if (rc == SQL_NO_DATA)
                break;
            check(rc, SQL_HANDLE_STMT, stmt);
        }
    }
    for (const Bound &b : bound) {
        if (!b.output)
            continue;
        QVariant v;
        if (b.indicator != SQL_NULL_DATA) {
            switch (b.type) {
            case ParamType::Integer:
                v = qint64(b.integer);
                break;
            case ParamType::Boolean:
                v = b.bit != 0;
                break;
            case ParamType::Float:
                v = b.real;
                break;
            case ParamType::Blob:
                v = b.bytes;
                break;
            case ParamType::Text:
                v = QString::fromStdU16String(b.text);
                break;
            }
        }
        result.setOutput(b.name, v);
    }
    if (!statusColumn.isEmpty())
        result.setOutput(statusColumn, status);
    return result;
}

} // namespace

OdbcDatabase::OdbcDatabase(QString connectionString, Dialect dialect, ServerDeadlines deadlines)
    : connectionString_(std::move(connectionString)), dialect_(dialect), deadlines_(deadlines)
{
}

OdbcDatabase::~OdbcDatabase() = default;

template <typename Act> auto OdbcDatabase::onConnection(Act act)
{
    if (!session_) {
        try {
            session_ = std::make_unique<Session>(connectionString_, deadlines_.loginSeconds);
        } catch (DatabaseError &e) {
            if (e.timedOut)
                e.deadlineSeconds = deadlines_.loginSeconds;
            throw;
        }
    }
    // The driver's deadline asks the server to cancel the statement and waits as long again for
    // its consent; a server that stays silent meanwhile is cut off after the grace.
    DriverSocket::Watch watch(session_->socket(), std::chrono::seconds(deadlines_.statementSeconds) + kCancelGrace);
    // A statement that came back whole just as its connection was cut leaves none for the next.
    const auto dropCut = qScopeGuard([&] {
        if (watch.stop())
            session_.reset();
    });
    try {
        StatementHandle stmt(session_->dbc(), deadlines_.statementSeconds);
        return act(stmt.get());
    } catch (DatabaseError &e) {
        if (watch.stop()) { // the server went silent, whatever the driver made of its end
            e.serverUnavailable = e.timedOut = true;
            e.connectionLost = false;
        } else if (!e.serverUnavailable && session_->dead()) {
            e.serverUnavailable = e.connectionLost = true;
        }
        if (e.timedOut)
            e.deadlineSeconds = deadlines_.statementSeconds;
        session_.reset(); // whatever broke, the next statement logs in afresh
        throw;
    }
}

ResultSet OdbcDatabase::run(Statement statement, const Params &params)
{
    const StatementInfo &info = statementInfo(statement);
    ResultSet result = onConnection([&](SQLHSTMT stmt) {
        return execute(stmt, statementsOf(statementText(statement, dialect_), dialect_), params, info);
    });
    if (info.trim)
        result.trimTrailingSpaces();
    return result;
}

void OdbcDatabase::probe()
{
    onConnection([](SQLHSTMT) {});
}

void OdbcDatabase::runScript(const QString &sql)
{
    // SQL Server scripts come in batches separated by GO lines; others statement by statement.
    static const QRegularExpression go(QStringLiteral("^\\s*GO\\s*$"),
                                       QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    const QStringList parts = dialect_ == Dialect::MsSql ? sql.split(go, Qt::SkipEmptyParts) : splitStatements(sql);
    onConnection([&](SQLHSTMT stmt) {
        for (const QString &statement : parts) {
            if (statement.trimmed().isEmpty())
                continue;
            const SQLRETURN rc = SQLExecDirectW(stmt, const_cast<SQLWCHAR *>(wide(statement)), SQL_NTS);
            if (rc != SQL_NO_DATA)
                check(rc, SQL_HANDLE_STMT, stmt);
            while (SQL_SUCCEEDED(SQLMoreResults(stmt))) {
            }
            SQLFreeStmt(stmt, SQL_CLOSE);
        }
    });
}

ResultSet OdbcDatabase::runText(const QString &sql, const Params &params, const std::vector<ParamDef> &types)
{
    const StatementInfo adHoc{.params = types};
    return onConnection([&](SQLHSTMT stmt) { return execute(stmt, statementsOf(sql, dialect_), params, adHoc); });
}
