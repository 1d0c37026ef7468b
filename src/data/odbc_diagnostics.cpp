#include "odbc_diagnostics.h"

#include "database.h"

#include <QRegularExpression>
#include <QStringList>

#include <sqlext.h>

namespace {

// Messages without the "[vendor][driver]" tags that drivers put in front.
QString cleanMessage(const QString &message)
{
    static const QRegularExpression tags(QStringLiteral("^(\\[[^\\]]*\\])+\\s*"));
    return QString(message).remove(tags).trimmed();
}

// FreeTDS reports its network failures with numbers of its own, and often under state 01000.
bool isFreeTdsNoConnection(SQLINTEGER native)
{
    switch (native) {
    case 20002: // connection failed
    case 20009: // unable to connect: the server is unavailable or does not exist
    case 20013: // unknown host machine name
        return true;
    default:
        return false;
    }
}

bool isFreeTdsBreak(SQLINTEGER native)
{
    switch (native) {
    case 20004: // read from the server failed
    case 20006: // write to the server failed
    case 20017: // unexpected EOF from the server
        return true;
    default:
        return false;
    }
}

// SQL Server's answers to a login it turns down, by native error number; its database comes
// first: a server that cannot open it sends 4060, then 18456.
DatabaseFault loginFault(SQLINTEGER native, const QString &sqlState)
{
    switch (native) {
    case 4060: // cannot open the database requested by the login
    case 4064: // cannot open the login's default database
    case 911:  // the database does not exist
        return DatabaseFault::DatabaseMissing;
    case 18456: // login failed: no such login, or a wrong password
    case 18470: // the login is disabled
    case 18486: // locked out
    case 18487: // the password has expired
    case 18488: // the password must be changed
        return DatabaseFault::LoginRefused;
    default:
        return sqlState == u"28000" ? DatabaseFault::LoginRefused : DatabaseFault::Other;
    }
}

[[noreturn]] void fail(SQLSMALLINT handleType, SQLHANDLE handle, bool duringConnect)
{
    QStringList messages;
    SQLINTEGER firstNative = 0;
    QString firstState;
    bool timedOut = false, unreachable = false, broke = false, refused = false;
    DatabaseFault fault = DatabaseFault::Other;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR text[2048] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc =
            SQLGetDiagRecW(handleType, handle, record, state, &native, text, SQLSMALLINT(std::size(text)), &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        const QString message = cleanMessage(QString::fromUtf16(reinterpret_cast<const char16_t *>(text)));
        const QString sqlState = QString::fromUtf16(reinterpret_cast<const char16_t *>(state));
        if (record == 1) {
            firstNative = native;
            firstState = sqlState;
        }
        timedOut = timedOut || sqlState == u"HYT00" || sqlState == u"HYT01";
        unreachable = unreachable || sqlState == u"08001" || isFreeTdsNoConnection(native);
        broke = broke || sqlState == u"08S01" || isFreeTdsBreak(native);
        // The server answered and turned the login or the database down.
        refused = refused || sqlState.startsWith(QLatin1String("28")) || sqlState.startsWith(QLatin1String("42"));
        if (const DatabaseFault f = loginFault(native, sqlState); f != DatabaseFault::Other)
            fault = fault == DatabaseFault::DatabaseMissing ? fault : f;
        if (!message.isEmpty() && !messages.contains(message))
            messages << message;
    }
    // Drivers report failures of their own with native code 0; a non-zero code is what tells
    // the caller that something failed, so those take -1.
    const int code = firstNative != 0 ? int(firstNative) : -1;
    const bool lost = !duringConnect && !timedOut && (firstState.startsWith(QLatin1String("08")) || broke);
    DatabaseError error = messages.isEmpty() ? DatabaseError(code, Outcome(OutcomeCode::OdbcDriverSilent))
                                             : DatabaseError(code, messages.join(u'\n'));
    error.connectionLost = lost;
    error.timedOut = timedOut;
    error.serverUnavailable = timedOut || broke || (unreachable && !refused && fault == DatabaseFault::Other);
    error.fault = error.serverUnavailable ? DatabaseFault::Other : fault;
    throw error;
}

} // namespace

void odbc::check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, bool duringConnect)
{
    if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE)
        fail(handleType, handle, duringConnect);
}
