#pragma once
// The client's log: every message of the process (these categories, Qt's own, qWarning) goes to
// the system journal under the identifier quizorium-student, with its priority and category
// (field QT_CATEGORY); where no journal listens, to standard error. Never a password.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(logStart)    // quizorium.start: the program and its folder
Q_DECLARE_LOGGING_CATEGORY(logConnect)  // quizorium.connect: server and database, the connection test
Q_DECLARE_LOGGING_CATEGORY(logDatabase) // quizorium.database: every failure with the driver's line
Q_DECLARE_LOGGING_CATEGORY(logSignIn)   // quizorium.signin: who signed in and out
Q_DECLARE_LOGGING_CATEGORY(logTest)     // quizorium.test: start and resume of a test
Q_DECLARE_LOGGING_CATEGORY(logSave)     // quizorium.save: each save attempt and its outcome, kept results
Q_DECLARE_LOGGING_CATEGORY(logUpdate)   // quizorium.update: each update from the About window and its outcome
Q_DECLARE_LOGGING_CATEGORY(logLanguage) // quizorium.language: each switch of the interface language

inline constexpr char kLogIdentifier[] = "quizorium-student";

// From now on every message goes to the journal, or to standard error when it is not there.
void installClientLog();

// One message as the journal's native protocol carries it; false when no journal took it.
bool sendToJournal(QtMsgType type, const char *category, const QString &message);
// The line standard error gets instead.
QByteArray fallbackLogLine(QtMsgType type, const char *category, const QString &message);
