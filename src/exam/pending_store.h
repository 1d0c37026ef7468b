#pragma once
// Results finished while the server could not be reached: kept in the answer journal, final, and
// stored through the database worker as soon as the server answers, tried again at growing
// intervals up to 30 s, also after the client was closed and started again. The one-result
// insert answers "already stored" to a retry after a reply that never came, and also when
// another client stored a result of the discipline first: only the row that is this result's
// own counts as stored; for any other the result is set aside, kept for the operator.

#include "data/database_worker.h"
#include "journal/answer_journal.h"
#include "records/test_run.h"
#include "results/result_saving.h"

#include <QObject>
#include <QTimer>

class JournalKeeper;

// What a kept result needs besides its row to tell the student what was stored.
QString pendingSummaryRecord(const PreparedResult &result, bool timeUp);
// The result as it was prepared, and whether its time ran out; from a kept one.
std::pair<PreparedResult, bool> preparedFromPending(const PendingResult &pending);

class PendingStore : public QObject
{
    Q_OBJECT
public:
    PendingStore(DatabaseWorker &database, JournalKeeper &journal, QObject *parent = nullptr);

    // Tries every kept result of this account now, and goes on until all are stored.
    void storeAll();
    // Kept results remain to be stored.
    bool waiting() const { return waiting_; }

Q_SIGNALS:
    // result is in the database now (outcome Stored, or StoredBefore by an earlier try).
    void stored(const PendingResult &result, const SaveOutcome &outcome);
    // The database holds another result of the discipline: result is not stored, and waits for
    // the operator in the journal instead.
    void setAside(const PendingResult &result);
    // The database refused a kept result for a reason of its own; it stays kept.
    void refused(const PendingResult &result, const Outcome &why);

private:
    void tryNext();
    void answered(const PendingResult &result, const SaveOutcome &outcome);
    void retryLater();

    DatabaseWorker &database_;
    JournalKeeper &journal_;
    std::vector<PendingResult> queue_;
    QTimer retry_;
    int failures_ = 0;
    bool inFlight_ = false;
    bool waiting_ = false;
    QStringList refusedShown_; // told once each
};
