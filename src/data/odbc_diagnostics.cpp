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
        const SQLRETURN rc =
            SQLGetDiagRecW(handleType, handle, record, state, &native, text, SQLSMALLINT(std::size(text)), &length);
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

} // namespace

void odbc::check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, bool duringConnect)
{
    if (rc == SQL_ERROR || rc == SQL_INVALID_HANDLE)
        fail(handleType, handle, duringConnect);
}
