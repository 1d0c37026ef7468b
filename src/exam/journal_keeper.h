#pragma once
// The running test's side of the answer journal: what goes into it and when, which journaled
// tests a signed-in student may resume, and the lock that keeps a student to one client.

#include "journal/answer_journal.h"
#include "journal/student_lock.h"
#include "records/replies.h"
#include "records/task_thread.h"
#include "records/test_run.h"
#include "data/database.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <map>

// What becomes of a journaled test when its student signs in.
enum class JournaledFate {
    Resume,       // the discipline is open for the student today
    AlreadySaved, // a result of the discipline is stored: the entry goes
    Outdated,     // from another semester: the entry goes
    NotToday,     // not open today: kept for the operator and a later day
};

struct JournaledFateAndRow
{
    JournaledFate fate;
    int row = -1; // the discipline's row in today's list, or -1
};

// semester: the student's current one (empty when it could not be read); today: their eligibility list.
JournaledFateAndRow fateOf(const JournaledTest &test, const SemesterRecord &semester, const ResultSet &today);

// The running test's writes go to the journal on a thread of their own, in order: a commit waits
// for the disk, and the window must not. Everything else waits for them first and runs at once.
// The exam engine makes the one keeper of the process: a second would be a second writer.
class JournalKeeper
{
public:
    // folder: the journal's, opened at the first use.
    explicit JournalKeeper(QString folder);
    // Every write handed over is made first.
    ~JournalKeeper();

    // A failed write, reported once a test: the test goes on without its copy.
    std::function<void(const Outcome &)> onProblem;
    // Where the writer's answers come back.
    Replies &replies() { return replies_; }

    // The signed-in student's lock, taken beside the window (it waits for the disk): then(false)
    // when another client of this workstation user has them.
    void takeStudent(const QString &uidStud, std::function<void(bool taken)> then);
    void releaseStudent();

    // Opens the journal at its first use: the text for the student when the old one could not
    // be read and was set aside, else empty.
    std::optional<Outcome> open();
    std::vector<JournaledTest> unfinished();
    // The same, read beside the window: then(problem, the signed-in student's unfinished tests).
    void
    readUnfinished(std::function<void(const std::optional<Outcome> &problem, const std::vector<JournaledTest> &)> then);
    void discard(const JournaledTest &test);

    // A new test of the signed-in student begins: journaled whole.
    void begin(const TestRun &test, int limitSeconds);
    // The journaled test goes on in test from elapsedMs: journaling goes on.
    void resumed(const TestRun &test, qint64 elapsedMs);
    void answerChanged(int row, qint64 elapsedMs);
    // The clock starts only now, at elapsedMs (it waited for the first question's document): the
    // wall clock is compared from here on.
    void clockStarted(qint64 elapsedMs);
    void progress(qint64 elapsedMs, int currentRow, bool durable);
    // The result is stored: the entry goes.
    void finished();
    // The result cannot be stored now: it waits in the journal instead of the entry, and nothing
    // more is written for the test. then(false), and the student told, when the journal would not
    // take it: the entry is then as it was and journaling goes on.
    void keepPending(const QString &summary, const Params &insert, std::function<void(bool kept)> then,
                     const QDateTime &finishedAt = QDateTime::currentDateTimeUtc());
    // The database holds another result of the discipline and will not take this one: it is kept
    // for the operator instead of the entry, as keepPending keeps it, and never tried.
    void setAsideResult(const QString &summary, const Params &insert, const Outcome &reason,
                        std::function<void(bool kept)> then);
    // The results waiting for the database, of every student of this workstation account, oldest first.
    std::vector<PendingResult> pending();
    // Whether the student's result of the bank waits: until it is stored, that test may be neither resumed
    // nor drawn anew.
    bool hasPending(const QString &uidStud, const QString &uidBank);
    // The journaled test failed the check at its resume: kept for the operator, logged.
    void setAside(const JournaledTest &test, const Outcome &reason);
    // Whether the student's test of the bank is set aside: until the operator clears it, it is
    // neither resumed nor drawn anew here.
    bool isSetAside(const QString &uidStud, const QString &uidBank);
    // A waiting result is stored, or need not be any more: it goes.
    void dropPending(const QString &uidStud, const QString &uidBank);
    // The database will not take a waiting result as a second one of its discipline: kept for the operator.
    void setAsidePending(const QString &uidStud, const QString &uidBank, const Outcome &reason);
    // The client leaves with the test unfinished: nothing more is written.
    void stop() { active_ = false; }
    bool active() const { return active_; }
    // Until every write handed over is made.
    void settle() { writer_.wait(); }
    // Something asked of the journal has not been answered yet.
    bool asking() const { return replies_.busy(); }

private:
    using Change = std::function<void(AnswerJournal &)>;
    // The test's result instead of its entry: waiting, or set aside with rejection.
    void keep(const QString &summary, const Params &insert, const QString &rejection,
              std::function<void(bool kept)> then, const QDateTime &finishedAt);
    // Hands a change of the running test to the writer; a failure is told the student once a test.
    void write(Change change);
    // On the writer: runs a change; false, and the student told once, when the journal would not take it.
    bool tryWrite(const Change &change);
    // job() runs on the writer after what was handed over before; then(its value) on the window's
    // thread, unless the keeper is gone by then.
    template <class T> void ask(std::function<T()> job, std::function<void(const T &)> then);
    // Asks the journal after the writes; false when it cannot answer.
    template <class F> bool holds(F &&question);
    // Runs a change outside a test, after the writes; false, and the student told with problem, when it fails.
    template <class F> bool tryChange(F &&change, OutcomeCode problem);
    // Tells the student on the window's thread.
    void tell(OutcomeCode problem);
    QString bank() const;
    QString student() const;
    // Journaling goes on for test.
    void adopt(const TestRun &test);

    QString folder_;
    QString student_; // the signed-in student's uid_stud, on the window's thread
    std::unique_ptr<AnswerJournal> journal_;
    std::unique_ptr<StudentLock> lock_; // the writer's
    QPointer<const TestRun> test_;
    std::vector<QString> answers_; // as handed to the writer, to write only what changed
    bool active_ = false;
    // The writer's own: answers a failed write left out, tried again every second.
    std::map<int, QString> unwritten_;
    bool problemShown_ = false;
    Replies replies_; // what the writer tells lands here, on the owner's thread
    TaskThread writer_{"answer journal", TaskThread::AtExit::RunQueued}; // last: ends first
};
