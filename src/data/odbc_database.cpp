#include "odbc_database.h"

#include "sql_text.h"

#include <QDateTime>
#include <QRegularExpression>

#include <sql.h>
#include <sqlext.h>

#include <deque>
#include <memory>

namespace {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC with 16-bit SQLWCHAR expected");

const SQLWCHAR *wide(const QString &s)
{
    return reinterpret_cast<const SQLWCHAR *>(s.utf16());
}

// Messages without the "[vendor][driver]" tags that drivers put in front.
QString cleanMessage(const QString &message)
{
    static const QRegularExpression tags(QStringLiteral("^(\\[[^\\]]*\\])+\\s*"));
    return QString(message).remove(tags).trimmed();
}

[[noreturn]] void fail(SQLSMALLINT handleType, SQLHANDLE handle, bool duringConnect)
{
    QStringList messages;
    SQLINTEGER firstNative = 0;
    QString firstState;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR text[2048] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &native, text,
                                            SQLSMALLINT(std::size(text)), &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        const QString message = cleanMessage(QString::fromUtf16(reinterpret_cast<const char16_t *>(text)));
        if (record == 1) {
            firstNative = native;
            firstState = QString::fromUtf16(reinterpret_cast<const char16_t *>(state));
        }
        if (!message.isEmpty() && !messages.contains(message))
            messages << message;
    }
    if (messages.isEmpty())
        messages << QStringLiteral("Ошибка драйвера ODBC");
    // Drivers report failures of their own with native code 0; a non-zero code is what tells
    // the caller that something failed, so those take -1.
    const int code = firstNative != 0 ? int(firstNative) : -1;
    const bool lost = !duringConnect && firstState.startsWith(QLatin1String("08"));
    throw DatabaseError(code, messages.join(u'\n'), lost);
}

void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, bool duringConnect = false)
{
    if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE)
        fail(handleType, handle, duringConnect);
}

} // namespace

// Environment and connection handles: one login, kept while its OdbcDatabase lives.
class OdbcDatabase::Session
{
public:
    Session(const QString &connectionString, int loginTimeout)
    {
        // A failed connect throws out of here, where no destructor runs: release what was made.
        try {
            open(connectionString, loginTimeout);
        } catch (...) {
            release();
            throw;
        }
    }
    ~Session() { release(); }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    SQLHDBC dbc() const { return dbc_; }

private:
    void open(const QString &connectionString, int loginTimeout)
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_)))
            throw DatabaseError(-1, QStringLiteral("Не удалось инициализировать ODBC"));
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        check(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_), SQL_HANDLE_ENV, env_, true);
        SQLSetConnectAttr(dbc_, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(loginTimeout)), 0);
        SQLWCHAR out[1024];
        SQLSMALLINT outLength = 0;
        check(SQLDriverConnectW(dbc_, nullptr, const_cast<SQLWCHAR *>(wide(connectionString)), SQL_NTS, out,
                                SQLSMALLINT(std::size(out)), &outLength, SQL_DRIVER_NOPROMPT),
              SQL_HANDLE_DBC, dbc_, true);
        connected_ = true;
    }
    void release()
    {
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
};

namespace {

// The statement handle of one statement: its parameters and cursor go with it.
class StatementHandle
{
public:
    explicit StatementHandle(SQLHDBC dbc) { check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt_), SQL_HANDLE_DBC, dbc); }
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
        rc = SQLBindParameter(stmt, position, io, SQL_C_BINARY, size > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY,
                              size, 0, b.bytes.data(), SQLLEN(b.bytes.size()), &b.indicator);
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
        rc = SQLBindParameter(stmt, position, io, SQL_C_WCHAR, longText ? SQL_WLONGVARCHAR : SQL_WVARCHAR,
                              size, 0, b.text.data(), SQLLEN(b.text.size() * sizeof(char16_t)), &b.indicator);
        break;
    }
    }
    check(rc, SQL_HANDLE_STMT, stmt);
}

// Reads a long value in pieces; type SQL_C_WCHAR or SQL_C_BINARY.
QByteArray readChunks(SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT type, bool &isNull)
{
    QByteArray out;
    char buffer[8192];
    const qsizetype terminator = type == SQL_C_WCHAR ? 2 : 0;
    isNull = false;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(stmt, column, type, buffer, sizeof buffer, &indicator);
        if (rc == SQL_NO_DATA)
            break;
        check(rc, SQL_HANDLE_STMT, stmt);
        if (indicator == SQL_NULL_DATA) {
            isNull = true;
            break;
        }
        const bool truncated = rc == SQL_SUCCESS_WITH_INFO
                               && (indicator == SQL_NO_TOTAL || indicator > SQLLEN(sizeof buffer - terminator));
        if (truncated) {
            out.append(buffer, qsizetype(sizeof buffer) - terminator);
        } else {
            out.append(buffer, qsizetype(indicator));
            break;
        }
    }
    return out;
}

QVariant readValue(SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT sqlType, const QString &name)
{
    SQLLEN indicator = 0;
    switch (sqlType) {
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
    case SQL_BIT: {
        SQLBIGINT v = 0;
        check(SQLGetData(stmt, column, SQL_C_SBIGINT, &v, 0, &indicator), SQL_HANDLE_STMT, stmt);
        return indicator == SQL_NULL_DATA ? QVariant() : QVariant::fromValue<qint64>(v);
    }
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
    case SQL_NUMERIC:
    case SQL_DECIMAL: {
        double v = 0;
        check(SQLGetData(stmt, column, SQL_C_DOUBLE, &v, 0, &indicator), SQL_HANDLE_STMT, stmt);
        return indicator == SQL_NULL_DATA ? QVariant() : QVariant(v);
    }
    case SQL_TYPE_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
    case SQL_DATE: {
        SQL_TIMESTAMP_STRUCT t{};
        check(SQLGetData(stmt, column, SQL_C_TYPE_TIMESTAMP, &t, sizeof t, &indicator), SQL_HANDLE_STMT, stmt);
        if (indicator == SQL_NULL_DATA)
            return {};
        return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000)));
    }
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: {
        bool isNull = false;
        const QByteArray bytes = readChunks(stmt, column, SQL_C_BINARY, isNull);
        return isNull ? QVariant() : QVariant(bytes);
    }
    default:
        break;
    }
    bool isNull = false;
    const QByteArray raw = readChunks(stmt, column, SQL_C_WCHAR, isNull);
    if (isNull)
        return {};
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(raw.constData()), raw.size() / 2);
    if (sqlType == SQL_GUID || name.startsWith(QLatin1String("uid_"), Qt::CaseInsensitive))
        return canonicalGuid(text);
    return text;
}

ResultSet fetchAll(SQLHSTMT stmt, SQLSMALLINT columnCount)
{
    QStringList columns;
    std::vector<SQLSMALLINT> types;
    for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(columnCount); ++i) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        check(SQLDescribeColW(stmt, i, name, SQLSMALLINT(std::size(name)), &nameLength, &type, &size, &digits,
                              &nullable),
              SQL_HANDLE_STMT, stmt);
        columns << QString::fromUtf16(reinterpret_cast<const char16_t *>(name));
        types.push_back(type);
    }
    std::vector<std::vector<QVariant>> rows;
    for (;;) {
        const SQLRETURN rc = SQLFetch(stmt);
        if (rc == SQL_NO_DATA)
            break;
        check(rc, SQL_HANDLE_STMT, stmt);
        std::vector<QVariant> row;
        row.reserve(types.size());
        for (SQLUSMALLINT i = 1; i <= SQLUSMALLINT(columnCount); ++i)
            row.push_back(readValue(stmt, i, types[i - 1], columns.at(i - 1)));
        rows.push_back(std::move(row));
    }
    return ResultSet(columns, std::move(rows));
}

const ParamDef *findDef(const std::vector<ParamDef> &defs, QStringView name)
{
    for (const auto &d : defs)
        if (name.compare(d.name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

// An identifier goes to the server as NULL or as a valid GUID: a NULL identifier of the
// institution's data arrives here as empty text, and '' does not convert to uniqueidentifier.
QVariant identifierValue(const QString &name, const QVariant &value)
{
    if (!name.startsWith(QLatin1String("uid_"), Qt::CaseInsensitive) || value.typeId() != QMetaType::QString)
        return value;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    if (!isGuidText(text))
        throw DatabaseError(-1, QStringLiteral("Значение %1 \"%2\" не является идентификатором (GUID).").arg(name, text));
    return text;
}

// Output values are complete only after every result set has been read.
ResultSet execute(SQLHSTMT stmt, const QString &sql, const Params &params, const std::vector<ParamDef> &defs,
                  const QString &statusColumn = {})
{
    const PositionalSql positional = toPositional(sql);
    std::deque<Bound> bound; // stable addresses
    for (qsizetype k = 0; k < positional.parameters.size(); ++k) {
        const QString &name = positional.parameters.at(k);
        const ParamDef *def = findDef(defs, name);
        Bound &b = bound.emplace_back();
        b.name = name;
        b.type = def ? def->type : inferParamType(params.value(name));
        b.output = def && def->output;
        bind(stmt, SQLUSMALLINT(k + 1), b, identifierValue(name, params.value(name)));
    }
    SQLRETURN rc = SQLExecDirectW(stmt, const_cast<SQLWCHAR *>(wide(positional.text)), SQL_NTS);
    if (rc != SQL_NO_DATA)
        check(rc, SQL_HANDLE_STMT, stmt);
    ResultSet result;
    bool haveResult = false;
    QVariant status; // a batch's own status row, when it reports one: missing stays null
    for (;;) {
        SQLSMALLINT columnCount = 0;
        check(SQLNumResultCols(stmt, &columnCount), SQL_HANDLE_STMT, stmt);
        // Later result sets are read only while a batch's status row may still come.
        if (columnCount > 0 && (!haveResult || !statusColumn.isEmpty())) {
            ResultSet set = fetchAll(stmt, columnCount);
            const bool isStatus = !statusColumn.isEmpty() && set.columns().size() == 1
                                  && set.columns().first().compare(statusColumn, Qt::CaseInsensitive) == 0;
            if (isStatus)
                status = set.isEmpty() ? QVariant() : set.value(0, statusColumn);
            else if (!haveResult) {
                result = std::move(set);
                haveResult = true;
            }
        }
        rc = SQLMoreResults(stmt);
        if (rc == SQL_NO_DATA)
            break;
        check(rc, SQL_HANDLE_STMT, stmt);
    }
    for (const Bound &b : bound) {
        if (!b.output)
            continue;
        QVariant v;
        if (b.indicator != SQL_NULL_DATA) {
            switch (b.type) {
            case ParamType::Integer: v = qint64(b.integer); break;
            case ParamType::Boolean: v = b.bit != 0; break;
            case ParamType::Float: v = b.real; break;
            case ParamType::Blob: v = b.bytes; break;
            case ParamType::Text: v = QString::fromStdU16String(b.text); break;
            }
        }
        result.setOutput(b.name, v);
    }
    if (!statusColumn.isEmpty())
        result.setOutput(statusColumn, status);
    return result;
}

} // namespace

OdbcDatabase::OdbcDatabase(QString connectionString, Dialect dialect, int loginTimeoutSeconds)
    : connectionString_(std::move(connectionString)), dialect_(dialect), loginTimeout_(loginTimeoutSeconds)
{
}

OdbcDatabase::~OdbcDatabase() = default;

template <typename Act>
auto OdbcDatabase::onConnection(Act act)
{
    if (!session_)
        session_ = std::make_unique<Session>(connectionString_, loginTimeout_);
    try {
        StatementHandle stmt(session_->dbc());
        return act(stmt.get());
    } catch (const DatabaseError &) {
        session_.reset(); // whatever broke, the next statement logs in afresh
        throw;
    }
}

ResultSet OdbcDatabase::run(Statement statement, const Params &params)
{
    const StatementInfo &info = statementInfo(statement);
    ResultSet result = onConnection([&](SQLHSTMT stmt) {
        return execute(stmt, statementText(statement, dialect_), params, info.params, info.errorFlag);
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
    static const QRegularExpression go(QStringLiteral("^\\s*GO\\s*$"), QRegularExpression::MultilineOption |
                                                                        QRegularExpression::CaseInsensitiveOption);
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
    return onConnection([&](SQLHSTMT stmt) { return execute(stmt, sql, params, types); });
}

QString odbcBraced(const QString &value)
{
    return u'{' + QString(value).replace(u'}', QStringLiteral("}}")) + u'}';
}

QString freeTdsValue(const QString &value)
{
    // FreeTDS ends a braced value at the first "}" and does not undo "}}": a value with "}"
    // goes unbraced, which is safe only while it holds no ";" to end it early.
    if (!value.contains(u'}'))
        return u'{' + value + u'}';
    if (value.contains(u';') || value.startsWith(u'{') || value != value.trimmed())
        throw DatabaseError(-1, QStringLiteral("Значение параметров подключения содержит одновременно «}» и «;» "
                                               "(или «{» в начале, или пробелы по краям): драйвер FreeTDS не может "
                                               "передать его без искажения. Измените пароль или имя."));
    return value;
}

bool isMicrosoftDriver(const QString &driver)
{
    return driver.contains(QLatin1String("Microsoft"), Qt::CaseInsensitive)
           || driver.contains(QLatin1String("msodbcsql"), Qt::CaseInsensitive);
}

QString sqlServerConnectionString(const Credentials &cert, const QString &driver, bool trustServerCertificate)
{
    // Microsoft's driver takes the port after the host, encrypts, and undoes "}}" in braces.
    if (isMicrosoftDriver(driver))
        return QStringLiteral("DRIVER=%1;Server=%2;Database=%3;UID=%4;PWD=%5;Encrypt=yes;TrustServerCertificate=%6")
            .arg(odbcBraced(driver), odbcBraced(cert.S + u',' + QString::number(cert.PP)), odbcBraced(cert.D),
                 odbcBraced(cert.L), odbcBraced(cert.P), trustServerCertificate ? QStringLiteral("yes") : QStringLiteral("no"));
    return QStringLiteral("DRIVER=%1;SERVER=%2;PORT=%3;DATABASE=%4;UID=%5;PWD=%6;TDS_Version=7.4;ClientCharset=UTF-8")
        .arg(odbcBraced(driver), freeTdsValue(cert.S), QString::number(cert.PP), freeTdsValue(cert.D),
             freeTdsValue(cert.L), freeTdsValue(cert.P));
}
