#pragma once
// The running test's side of the answer journal: what goes into it and when, which journaled
// tests a signed-in student may resume, and the lock that keeps a student to one client.

#include "journal/answer_journal.h"
#include "journal/student_lock.h"
#include "records/test_run.h"
#include "data/database.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <set>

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

class JournalKeeper
{
public:
    // folder: the journal's, opened at the first use.
    explicit JournalKeeper(QString folder);
    ~JournalKeeper();

    // A failed write, reported once a test: the test goes on without its copy.
    std::function<void(const QString &)> onProblem;

    // The signed-in student's lock; false when another client of this workstation user has them.
    bool takeStudent(const QString &uidStud);
    void releaseStudent();

    // Opens the journal at its first use: the text for the student when the old one could not
    // be read and was set aside, else empty.
    QString open();
    std::vector<JournaledTest> unfinished();
    void discard(const JournaledTest &test);

    // A new test of the signed-in student begins: journaled whole.
    void begin(const TestRun &test, int limitSeconds);
    // The journaled test goes on in test: journaling goes on.
    void adopt(const TestRun &test);
    void answerChanged(int row, qint64 elapsedMs);
    void progress(qint64 elapsedMs, int currentRow, bool durable);
    // The result is stored: the entry goes.
    void finished();
    // The result cannot be stored now: it waits in the journal instead of the entry, and nothing
    // more is written for the test. False, and the student told, when the journal would not take
    // it: the entry is then as it was and journaling goes on.
    bool keepPending(const QString &summary, const Params &insert,
                     const QDateTime &finishedAt = QDateTime::currentDateTimeUtc());
    // The results waiting for the database, of every student of this workstation account, oldest first.
    std::vector<PendingResult> pending();
    // Whether the student's result of the bank waits: until it is stored, that test may be neither resumed
    // nor drawn anew.
    bool hasPending(const QString &uidStud, const QString &uidBank);
    // A waiting result is stored, or need not be any more: it goes.
    void dropPending(const QString &uidStud, const QString &uidBank);
    // The client leaves with the test unfinished: nothing more is written.
    void stop() { active_ = false; }
    bool active() const { return active_; }

private:
    // Runs a change; false, and the student told once, when the journal would not take it.
    template <class F> bool write(F &&change);
    // Runs a change outside a test; false, and the student told with problem, when it fails.
    template <class F> bool tryChange(F &&change, const QString &problem);
    void writeAnswer(int row, qint64 elapsedMs);
    QString bank() const;
    QString student() const;

    QString folder_;
    QString student_; // the signed-in student's uid_stud
    std::unique_ptr<AnswerJournal> journal_;
    std::unique_ptr<StudentLock> lock_;
    QPointer<const TestRun> test_;
    std::vector<QString> answers_; // as journaled, to write only what changed
    std::set<int> unwritten_;      // answers a failed write left out, tried again every second
    bool active_ = false;
    bool problemShown_ = false;
};
