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
    return {reason + u'\n' + next + u'\n' + driverLine, true};
}

QString faultReason(DatabaseFault fault, const QString &database)
{
    switch (fault) {
    case DatabaseFault::LoginRefused:
        return QStringLiteral("Сервер базы данных не принял имя входа или пароль из файла Student.cert. "
                              "Обратитесь к оператору.");
    case DatabaseFault::DatabaseMissing:
        return QStringLiteral("На сервере нет базы данных «%1», или имени входа из файла Student.cert она закрыта. "
                              "Обратитесь к оператору.")
            .arg(database);
    case DatabaseFault::FileMissing:
        return QStringLiteral("Файл базы данных не найден. Обратитесь к оператору.");
    case DatabaseFault::FileUnreadable:
        return QStringLiteral("Нет доступа к файлу базы данных: этой учётной записи закрыто его чтение или запись. "
                              "Обратитесь к оператору.");
    case DatabaseFault::Other:
        break;
    }
    return {};
}

namespace {

// below: the driver's line, with whatever stands above it in every failure (none when empty).
Failure composedFailure(const DatabaseError &e, const QString &login, const QString &database, const QString &where)
{
    const QString driverLine = errorReportText(e.code, maskLogin(e.message, login));
    const QString below = where.isEmpty() ? driverLine : where + u'\n' + driverLine;
    if (e.serverUnavailable)
        return serverUnavailableFailure(e.timedOut ? noAnswerReason(e.deadlineSeconds) : kNoConnectionReason,
                                        kTryLaterNext, below);
    const QString reason = faultReason(e.fault, database);
    return {reason.isEmpty() ? below : maskLogin(reason, login) + u'\n' + below};
}

} // namespace

Failure databaseFailure(const DatabaseError &e, const QString &login, const QString &database)
{
    return composedFailure(e, login, database, {});
}

QString connectionSettingsText(const Credentials &c)
{
    const QString text = c.S.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral("Встроенная база данных: %1").arg(c.D)
                             : QStringLiteral("Сервер: %1\nПорт: %2\nБаза данных: %3").arg(c.S).arg(c.PP).arg(c.D);
    return maskLogin(text, c.L);
}

Failure databaseFailureAt(const DatabaseError &e, const Credentials &c)
{
    return composedFailure(e, c.L, c.D, connectionSettingsText(c));
}

Failure withNextStep(const Failure &failure, const QString &next)
{
    if (!failure.serverUnavailable)
        return failure;
    const qsizetype start = failure.text.indexOf(u'\n') + 1;
    const qsizetype end = failure.text.indexOf(u'\n', start);
    if (start == 0 || end < 0)
        return failure;
    return {failure.text.left(start) + next + failure.text.mid(end), true};
}
