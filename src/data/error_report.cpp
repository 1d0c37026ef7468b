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

Failure databaseFailure(const DatabaseError &e, const QString &login, const QString &database)
{
    const QString driverLine = errorReportText(e.code, maskLogin(e.message, login));
    if (e.serverUnavailable)
        return serverUnavailableFailure(e.timedOut ? noAnswerReason(e.deadlineSeconds) : kNoConnectionReason,
                                        kTryLaterNext, driverLine);
    const QString reason = faultReason(e.fault, database);
    return {reason.isEmpty() ? driverLine : maskLogin(reason, login) + u'\n' + driverLine};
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
