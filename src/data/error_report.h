#pragma once
// How database errors reach the user: the login masked, then "code: message". When the server
// cannot be used now, what happened and what happens next stand above that line; when it refused
// the login or has no such database (or the embedded engine's file is missing or closed), a line
// of its own says so. The words are src/texts'; here the failure is only put together.

#include "database.h"
#include "records/records.h"
#include "records/outcome_log.h"
#include "records/result.h"

#include <QString>

// Every occurrence of login (ignoring case) in message becomes n + 2 "X", n the login's
// length. An empty login leaves the message alone.
QString maskLogin(const QString &message, const QString &login);
QString errorReportText(int code, const QString &maskedMessage);

// The server did not answer within seconds (0: a deadline not known), or could not be reached
// or the connection to it broke; the default next step, then the driver's line.
Failure noAnswerFailure(int seconds, const QString &driverLine);
Failure noConnectionFailure(const QString &driverLine);
// The failure a person reads for e: its explanation, if any, above the driver's "code: message"
// line, the login masked everywhere. database: the name the credentials give.
Failure databaseFailure(const DatabaseError &e, const QString &login, const QString &database);
// Where a connection goes, as a person reads it: server, port and database, or the embedded
// database's file; the login hidden.
Outcome connectionSettings(const Credentials &c);
// databaseFailure() for the connection c describes, with where it went above the driver's line:
// what whoever checks the settings by hand needs to see.
Failure databaseFailureAt(const DatabaseError &e, const Credentials &c);
// failure with next said instead of the default next step; any other failure as it is.
Failure withNextStep(const Failure &failure, const Outcome &next);
