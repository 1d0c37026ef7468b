#pragma once
// The workstation's own copy of a running test: who, what, the drawn questions in order, every
// answer and the elapsed seconds, each committed at once to a small SQLite file in the user's
// private data folder, so that a killed client or a power cut loses no committed answer.
// One entry a student and bank; the entry goes once the result row is stored. Another student
// signing in on the same workstation account never sees it.
// A test finished while the database cannot be reached leaves its scored result instead: the
// row to insert, kept until it is stored.

#include "data/database.h"
#include "records/records.h"
#include "records/result.h"
#include "records/test_question.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SqliteConnection;
namespace journal_schema {
class Layout;
}

// The work-process settings a test was started with.
struct JournaledSettings
{
    qint32 secondsPerQuestion = 0;
    bool countByPoints = false;
    bool countByQuestions = false;
    bool checkControlDate = false;
    QString uid_traj;
};

struct JournaledTest
{
    QString uid_stud, iks;
    QString studentName;         // empty in a journal of an older client
    DisciplineRecord discipline; // bank, semester, attestation type and template name included
    JournaledSettings settings;
    // In test order: number, identifier and answer only. Keys, points and topics are not kept
    // on the workstation; a resumed test reads them from the bank again.
    std::vector<TestQuestion> questions;
    int limitSeconds = 0;
    qint64 elapsedMs = 0;
    int currentRow = 0; // the focused question, from 0
    QDateTime started;  // UTC
    // Wall clock (UTC) when a client last began or resumed the test, the elapsed time then, and
    // the wall clock of the last write: running, elapsed must keep up with the wall clock.
    // Invalid in a journal of an older client.
    QDateTime runStarted;
    qint64 runStartElapsedMs = 0;
    QDateTime committed;
    // Set aside for the operator: why (for a person to read) and when (UTC); empty while it may go on.
    QString rejection;
    QDateTime rejectedAt;

    int answeredCount() const;
    int elapsedSeconds() const { return int(elapsedMs / 1000); }
};

// A finished test's result that waits for the database.
struct PendingResult
{
    QString uidStud, uidBank, iks;
    QString studentName, discipline;
    QString summary;    // what the student reads once it is stored
    QDateTime finished; // kept in UTC
    Params insert;      // the result row's parameters, each with its type
    // Set aside for the operator, the database holding another result of the discipline: why
    // (for a person to read) and when (UTC); empty while it waits to be stored.
    QString rejection;
    QDateTime rejectedAt;
};

// What the operator's tool reads of a journal.
struct JournalContents
{
    bool found = false; // a journal database is there
    std::vector<JournaledTest> unfinished;
    std::vector<PendingResult> pending;
    std::vector<JournaledTest> setAside;
    std::vector<PendingResult> setAsideResults;
};

class AnswerJournal
{
public:
    // folder: created with mode 0700 when missing; the file in it gets mode 0600.
    explicit AnswerJournal(const QString &folder);
    ~AnswerJournal();
    AnswerJournal(const AnswerJournal &) = delete;
    AnswerJournal &operator=(const AnswerJournal &) = delete;

    // The journal of folder as it stands, for the operator: nothing created, changed or moved.
    // Empty (not found) when there is none; a failure when it cannot be read.
    static Result<JournalContents> readAll(const QString &folder);
    // The operator lets go of a set-aside test of folder's journal: it goes, and its discipline
    // may be started anew. A failure when there is none such, or the journal cannot be written.
    static Status clearSetAside(const QString &folder, const QString &uid_stud, const QString &uid_bank);
    // The operator has carried over, or given up, the results of the student and bank that the
    // database refused as second ones of their discipline: they go, answers and all. How many
    // went; a failure when there were none, or the journal cannot be written.
    static Result<int> clearSetAsideResults(const QString &folder, const QString &uid_stud, const QString &uid_bank);

    // The data folder of this process's account, and of the named one (nullopt when the user
    // database has no such account); each under the home folder the user database gives.
    static QString defaultFolder();
    static std::optional<QString> accountFolder(const QString &account);
    QString filePath() const { return path_; }
    // A journal that could not be read (damaged, another version, not a database) was moved
    // aside for the operator and a new one begun, or none can be kept: what the student is told.
    const std::optional<Outcome> &problem() const { return problem_; }
    bool isOpen() const { return db_ != nullptr; }

    // Every change throws std::runtime_error when the file cannot take it (a full disk).
    // test.started is test.runStarted, or now when that is not set; elapsed and current row start
    // from the test's own. at: the wall clock of the write, taken where the elapsed time was read.
    void begin(const JournaledTest &test);
    void recordAnswer(const QString &uid_stud, const QString &uid_bank, int row, const QString &answer,
                      qint64 elapsedMs, const QDateTime &at = QDateTime::currentDateTimeUtc());
    // durable: synchronised to the disk before returning; otherwise it survives a killed
    // process but may lose the last seconds to a power cut.
    void recordProgress(const QString &uid_stud, const QString &uid_bank, qint64 elapsedMs, int currentRow,
                        bool durable = true, const QDateTime &at = QDateTime::currentDateTimeUtc());
    // A client goes on with the test from elapsedMs: the wall clock is measured from here on.
    void recordResume(const QString &uid_stud, const QString &uid_bank, qint64 elapsedMs,
                      const QDateTime &at = QDateTime::currentDateTimeUtc());
    // The unfinished tests of this student (of every student when empty) that may go on, oldest first.
    std::vector<JournaledTest> unfinished(const QString &uid_stud) const;
    void remove(const QString &uid_stud, const QString &uid_bank);

    // The test failed the check at its resume: kept, with its answers, for the operator, and no
    // longer offered to go on. reason: for the operator to read.
    void setAside(const QString &uid_stud, const QString &uid_bank, const QString &reason);
    // The set-aside tests of this student (of every student when empty), oldest first.
    std::vector<JournaledTest> setAsideTests(const QString &uid_stud) const;
    // Whether the student's test of the bank is set aside: until the operator clears it, the
    // discipline neither goes on nor starts anew on this workstation.
    bool isSetAside(const QString &uid_stud, const QString &uid_bank) const;

    // The test of result.uidStud and result.uidBank is over: its result is kept and its entry with
    // the answers goes, both at once. Unlike the rest, throws also when the journal is not open:
    // a result nowhere kept must not pass for one kept. Parameter values: null, QString, int,
    // qint64, double, bool or QByteArray; any other throws. With a rejection the result goes
    // straight to those set aside for the operator, never tried. A result of theirs still waiting
    // is set aside with supersededReason.
    void keepPending(const PendingResult &result, const QString &supersededReason);
    // The kept results of every student of this account, oldest first.
    std::vector<PendingResult> pending() const;
    // Whether a result of this student and bank waits: their test of that bank is over until then.
    bool hasPending(const QString &uid_stud, const QString &uid_bank) const;
    void dropPending(const QString &uid_stud, const QString &uid_bank);
    // The database will not take the waiting result: it is kept, with its answers and score, for
    // the operator, and no longer tried. reason: for the operator to read.
    void setAsidePending(const QString &uid_stud, const QString &uid_bank, const QString &reason);
    // The results set aside so, of every student of this account, oldest first.
    std::vector<PendingResult> setAsideResults() const;

private:
    AnswerJournal();
    static QString fileIn(const QString &folder);
    bool open(bool readOnly = false);
    // work(journal) in one transaction on folder's journal, for the operator's tool: whether it
    // changed anything, or why the journal cannot be opened or written.
    static Result<bool> changeForOperator(const QString &folder, const std::function<bool(AnswerJournal &)> &work);
    bool moveAside();
    void exec(const char *sql) const;
    void inTransaction(const std::function<void()> &work);
    // The write-ahead log is copied back often and cut back to a small size.
    void keepLogSmall() const;
    // What was deleted leaves the write-ahead log too, as far as no reader holds it.
    void forgetDeleted() const;
    void removeEntry(const QString &uid_stud, const QString &uid_bank);
    void removePending(const QString &uid_stud, const QString &uid_bank);
    void movePendingAside(const QString &uid_stud, const QString &uid_bank, const QString &reason);
    // The tests of uid_stud (every student's when empty), set aside or not as asked.
    std::vector<JournaledTest> tests(const QString &uid_stud, bool setAside) const;
    std::vector<PendingResult> results(bool setAside) const;
    // What the file holds: a journal of an older client read as it is may lack what came later.
    const journal_schema::Layout &layout() const { return *layout_; }

    QString path_;
    std::optional<Outcome> problem_;
    std::unique_ptr<SqliteConnection> db_;
    std::unique_ptr<journal_schema::Layout> layout_;
};
