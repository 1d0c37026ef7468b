#pragma once
// The exam service's log: every message of the process goes to the system journal under the
// identifier quizorium-examd, with its priority, its category (QT_CATEGORY) and the seat, student
// and discipline it concerns (QUIZ_SEAT, QUIZ_IKS, QUIZ_DISCIPLINE); where no journal listens, to
// a file of its own in the log folder, kept to a size and a number of older files. Never a
// password: what is logged is the callers' to choose.

#include <QString>

inline constexpr char kServiceLogIdentifier[] = "quizorium-examd";

struct ServiceLogSettings
{
    // The file's folder (made 0700 when missing) and name; the file gets mode 0640 and the
    // service's group, and the folder is closed to every other account.
    QString folder = QStringLiteral("/var/log/quizorium-student");
    QString fileName = QStringLiteral("quizorium-examd.log");
    // A file that would grow past this many bytes becomes fileName.1 (the older ones move up by
    // one); keptFiles of them stay, the oldest goes.
    qint64 maxFileBytes = 4 * 1024 * 1024;
    int keptFiles = 5;
};

// From now on every message goes to the journal, or to the file when the journal is not there
// (as in a container), or to standard error when the file cannot be written either.
void installServiceLog(const ServiceLogSettings &settings = {});

// What the next messages concern, until it is set again; empty values are left out of the
// journal's entry and the file's line.
void setLogContext(const QString &seat, const QString &iks, const QString &discipline);
