#pragma once
// Clients before the exam service journaled each test in the account's own data folder
// (~/.local/share/quizorium-student). At the service's first start an unfinished test, a test
// set aside, a kept result and a refused one found there are carried into the service's
// journal, and each old file is renamed aside (never deleted), so that nothing is lost and
// nothing is carried twice. It runs once for a state folder: a marker there says it is done, so
// that a journal planted in a home later is never taken in.

#include <QStringList>

#include <optional>
#include <sys/types.h>
#include <vector>

// Where the service keeps its journal in its state folder.
QString serviceJournalFolder(const QString &stateFolder);

struct OldJournalPlace
{
    QString folder; // holding journal.sqlite
    uid_t owner;    // the folder and the file must be this account's, or they are not read
    QString account;
};

// The data folders of the accounts of a passwd file (uid 1000 or more, not nobody) that exist.
std::vector<OldJournalPlace> oldJournalPlaces(const QString &passwdFile = QStringLiteral("/etc/passwd"));

struct CarriedJournal
{
    QString file;               // the old journal
    QString movedTo;            // its name now; empty when it stayed
    int tests = 0, results = 0; // carried into the service's journal
    QStringList notCarried;     // for the operator: what stayed in the old file, and why
    QString problem;            // why the file was not read at all, for the operator
};

struct JournalCarry
{
    bool alreadyDone = false; // the marker was there: nothing was looked at
    QString problem;          // the service's journal could not be written: nothing was carried
    std::vector<CarriedJournal> journals;
};

// Carries the old journals of places into the journal of serviceFolder and leaves the marker.
JournalCarry carryOldJournals(const std::vector<OldJournalPlace> &places, const QString &serviceFolder);
