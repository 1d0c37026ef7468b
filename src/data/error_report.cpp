/*
 * Masks logins and words database failures; an unavailable server gives three lines (reason, next
 * step, driver's line), the middle one replaceable afterwards.
 */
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

QString noAnswerReason(int seconds)
{
    if (seconds <= 0)
        return QStringLiteral("Сервер базы данных не отвечает.");
    return QStringLiteral("Сервер базы данных не отвечает: ответа нет дольше %1 с.").arg(seconds);
}

Failure serverUnavailableFailure(const QString &reason, const QString &next, const QString &driverLine)
{
    // reason and next must each be a single line, since withNextStep finds the middle by the first
    // two breaks.
    return {reason + u'\n' + next + u'\n' + driverLine, true};
}

Failure withNextStep(const Failure &failure, const QString &next)
{
    if (!failure.serverUnavailable)
        return failure;
    // For "A\nB\nC" start is 2 and end 3, keeping "A\n" and "\nC"; without a break start is 0.
    const qsizetype start = failure.text.indexOf(u'\n') + 1;
    const qsizetype end = failure.text.indexOf(u'\n', start);
    if (start == 0 || end < 0)
        return failure;
    return {failure.text.left(start) + next + failure.text.mid(end), true};
}
