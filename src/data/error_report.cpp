#include "error_report.h"

QString maskLogin(const QString &message, const QString &login)
{
    if (login.isEmpty())
        return message;
    return QString(message).replace(login, QString(login.size() + 2, u'X'), Qt::CaseInsensitive);
}

QString errorReportText(int code, const QString &maskedMessage)
{
    return QStringLiteral("%1: %2").arg(code).arg(maskedMessage);
}
