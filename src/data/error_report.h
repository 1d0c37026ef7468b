#pragma once
// How database errors reach the user: the login masked, then "code: message". When the server
// cannot be used now, what happened and what happens next stand above that line; when it refused
// the login or has no such database (or the embedded engine's file is missing or closed), a line
// of its own says so.

#include "database.h"
#include "records/records.h"
#include "records/result.h"

#include <QString>

// Every occurrence of login (ignoring case) in message becomes n + 2 "X", n the login's
// length. An empty login leaves the message alone.
QString maskLogin(const QString &message, const QString &login);
QString errorReportText(int code, const QString &maskedMessage);

// What happened, when the server did not answer within seconds (its deadline).
QString noAnswerReason(int seconds);
// What happened, when the server could not be reached or the connection to it broke.
inline const QString kNoConnectionReason = QStringLiteral("Нет связи с сервером базы данных.");
// What happens next, unless the caller has more to say (a result kept to be stored later).
inline const QString kTryLaterNext =
    QStringLiteral("Повторите действие немного позже; если сервер так и не ответит, обратитесь к оператору.");

// The failure a person reads: what happened, what happens next, and the driver's line under them.
Failure serverUnavailableFailure(const QString &reason, const QString &next, const QString &driverLine);
// What a person reads of a fault with a name; empty for DatabaseFault::Other. database: its name.
QString faultReason(DatabaseFault fault, const QString &database);
// The failure a person reads for e: its explanation, if any, above the driver's "code: message"
// line, the login masked everywhere. database: the name the credentials give.
Failure databaseFailure(const DatabaseError &e, const QString &login, const QString &database);
// Where a connection goes, as a person reads it: server, port and database, or the embedded
// database's file; the login hidden.
QString connectionSettingsText(const Credentials &c);
// databaseFailure() for the connection c describes, with where it went above the driver's line:
// what whoever checks the settings by hand needs to see.
Failure databaseFailureAt(const DatabaseError &e, const Credentials &c);
// failure with next said instead of the default line; any other failure as it is.
Failure withNextStep(const Failure &failure, const QString &next);
