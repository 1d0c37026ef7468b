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

namespace {

bool isUnavailable(const Outcome &o)
{
    return o.serverUnavailable && (o.code == OutcomeCode::ServerNoAnswer || o.code == OutcomeCode::ServerUnreachable);
}

Failure unavailable(OutcomeCode code, QStringList args)
{
    Failure failure(code, std::move(args));
    failure.serverUnavailable = true;
    failure.causes.push_back(Outcome(OutcomeCode::TryLater));
    return failure;
}

// What e is, before where it went and the driver's line.
Failure headOf(const DatabaseError &e, const QString &login, const QString &database)
{
    if (e.serverUnavailable)
        return e.timedOut ? unavailable(OutcomeCode::ServerNoAnswer, {QString::number(e.deadlineSeconds)})
                          : unavailable(OutcomeCode::ServerUnreachable, {});
    switch (e.fault) {
    case DatabaseFault::LoginRefused:
        return Failure(OutcomeCode::LoginRefused);
    case DatabaseFault::DatabaseMissing:
        return Failure(OutcomeCode::DatabaseMissing, {maskLogin(database, login)});
    case DatabaseFault::FileMissing:
        return Failure(OutcomeCode::DatabaseFileMissing);
    case DatabaseFault::FileUnreadable:
        return Failure(OutcomeCode::DatabaseFileClosed);
    case DatabaseFault::Other:
        break;
    }
    return Failure(OutcomeCode::DatabaseFailed);
}

Outcome masked(Outcome o, const QString &login)
{
    for (QString &a : o.args)
        a = maskLogin(a, login);
    o.driverLine = maskLogin(o.driverLine, login);
    return o;
}

// The login masked where each line is made, so that no part of the failure holds it.
Failure composedFailure(const DatabaseError &e, const QString &login, const QString &database, const Outcome *where)
{
    Failure failure = headOf(e, login, database);
    if (where)
        failure.causes.push_back(*where);
    if (e.own) {
        Outcome report(OutcomeCode::DriverReport, {QString::number(e.code)});
        report.causes.push_back(masked(*e.own, login));
        failure.causes.push_back(std::move(report));
    } else {
        failure.driverLine = errorReportText(e.code, maskLogin(e.message, login));
    }
    return failure;
}

} // namespace

Failure noAnswerFailure(int seconds, const QString &driverLine)
{
    Failure failure = unavailable(OutcomeCode::ServerNoAnswer, {QString::number(seconds)});
    failure.driverLine = driverLine;
    return failure;
}

Failure noConnectionFailure(const QString &driverLine)
{
    Failure failure = unavailable(OutcomeCode::ServerUnreachable, {});
    failure.driverLine = driverLine;
    return failure;
}

Failure databaseFailure(const DatabaseError &e, const QString &login, const QString &database)
{
    return composedFailure(e, login, database, nullptr);
}

Outcome connectionSettings(const Credentials &c)
{
    if (c.S.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0)
        return masked(Outcome(OutcomeCode::EmbeddedDatabaseAt, {c.D}), c.L);
    return masked(Outcome(OutcomeCode::ConnectionSettings, {c.S, QString::number(c.PP), c.D}), c.L);
}

Failure databaseFailureAt(const DatabaseError &e, const Credentials &c)
{
    const Outcome where = connectionSettings(c);
    return composedFailure(e, c.L, c.D, &where);
}

Failure withNextStep(const Failure &failure, const Outcome &next)
{
    if (!isUnavailable(failure) || failure.causes.empty())
        return failure;
    Failure changed = failure;
    changed.causes.front() = next;
    return changed;
}
