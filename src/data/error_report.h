#pragma once
// How database errors reach the user: the login masked, then "code: message".

#include <QString>

// Every occurrence of login (ignoring case) in message becomes n + 2 "X", n the login's
// length. An empty login leaves the message alone.
QString maskLogin(const QString &message, const QString &login);
QString errorReportText(int code, const QString &maskedMessage);
