#pragma once
// ODBC connection strings for SQL Server: the driver's keywords, and values that cannot add or
// change an attribute whatever characters they hold.

#include "records/records.h"

#include <QString>

// The program name the server's administrator sees for the client's connections (ODBC APP=).
inline constexpr char kApplicationName[] = "quizorium-student";
// The workstation name it sees beside it (ODBC WSID=): the machine's host name.
QString workstationName();

// The SQL Server connection string for these credentials, naming the application and the
// workstation. Values are wrapped in braces so
// that no character of theirs can add or change an attribute.
// FreeTDS's keywords, or Microsoft's (a driver whose name says Microsoft or msodbcsql) with
// encryption on and the server's certificate checked unless trustServerCertificate.
QString sqlServerConnectionString(const Credentials &cert, const QString &driver, bool trustServerCertificate = false);
bool isMicrosoftDriver(const QString &driver);
QString odbcBraced(const QString &value);
// A value for FreeTDS's connection string that arrives unchanged and cannot add an attribute;
// throws DatabaseError for the few values FreeTDS cannot carry intact.
QString freeTdsValue(const QString &value);
