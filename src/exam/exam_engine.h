#pragma once
// The exam engine: one state machine from Disconnected to a test ended (see ExamState), owning
// what lives as long as a student's work here: the database worker, the running test with its
// clock, documents, answers, judging and save, the process's one answer journal and the kept
// results it retries. Inputs are calls; outputs are signals carrying plain values (exam_values.h,
// Outcome, ResultSet), so that a window may be in another process. It never waits for a window:
// what needs the student's answer is a signal and a call back.

#include "document_loader.h"
#include "exam_values.h"
#include "journal_keeper.h"
#include "pending_store.h"
#include "sign_in_policy.h"
#include "test_clock.h"

#include "assembly/test_start.h"
#include "student/sign_in.h"
#include "data/database_worker.h"
#include "records/messenger.h"
#include "records/test_run.h"

#include <QObject>

#include <memory>

// Who takes which test, for the log.
QString testOf(const TestRun &test);

class ExamEngine : public QObject
{
    Q_OBJECT
public:
    // setup: the program and journal folders, and whether this is the exam session's client.
    // database reaches the server for every statement.
    ExamEngine(const ClientSetup &setup, DatabaseFactory database, QObject *parent = nullptr);
    ~ExamEngine() override;

    // Connects with the program folder's credentials: Connected, or Disconnected with the outcome.
    void connectToDatabase();
    // The sign-in's three checks and its accept, on the server; then the student's lock and card.
    void signIn(const QString &iks, const QString &surname);
    // The sign-in window's "Войти": the three checks, told back as signInChecked.
    void checkSignIn(const QString &iks, const QString &surname);
    // Its "Продолжить": the student the last check found is let in (signInAccepted), when that
    // check passed for the IKS the card shows; else a failure says why not.
    void continueSignIn(const QString &iks);
    // Back to Disconnected: whatever test is shown goes unsaved (it stays in the journal).
    void signOut();
    // Today's disciplines of the signed-in student (disciplinesRead).
    void choose();
    // Starts the discipline of row in the list choose() read: a draw, or its unfinished test;
    // choiceMade once the chooser has nothing more to do.
    void start(int row);
    // The chooser closed: a draw still on its way is let go.
    void leaveChoice() { ++choice_; }
    // The media or document part of the running test's bank a zone names (partRead).
    void readPart(const QString &name);
    // The question in view, from 0.
    void focus(int row);
    // The student's answer to the question at row, as given; answerChanged says what is kept.
    void answer(int row, const QString &text);
    // The student finishes: confirmationWanted(FinishEarly) first unless the time is up.
    void finish();
    void finishConfirmed();
    // The window would close: true when it may now; else, during a test, confirmationWanted
    // (CloseDuringTest), and closeWanted once its result is stored.
    bool closeRequested();
    void closeConfirmed();
    // The client leaves with the test unfinished: the journal keeps the elapsed time, nothing more.
    void suspend();
    // The elapsed time and focused question synchronised to the disk now.
    void checkpoint();
    // The signed-in student's results read again (historyRead).
    void refreshHistory();
    // What frames the work, as a list of disciplines read elsewhere read it.
    void setContext(const StudyContext &context) { signIn_.setContext(context); }

    ExamState state() const { return state_; }
    bool signedIn() const { return signIn_.isSignedIn(); }
    const SignedInStudent &student() const { return signIn_.student(); }
    const StudyContext &context() const { return signIn_.context(); }
    // A test is on: drawn, not yet stored, and not being saved.
    bool testRunning() const { return test_ && state_ == ExamState::InTest; }
    bool saving() const { return state_ == ExamState::Saving; }
    // The engine waits for the server or the journal.
    bool busy() const;
    ExamClock clock() const;
    int focusedRow() const { return test_ ? focused_ : 0; }
    bool timerActive() const { return clock_.isTicking(); }
    bool answersFrozen() const { return frozen_; }
    int elapsed() const { return clock().elapsed; }
    int limit() const { return clock().limit; }
    // The running test as this process holds it, keys included; null without one.
    const TestRun *test() const { return test_.get(); }
    JournalKeeper &journal() { return journal_; }
    // The worker every statement runs on; the connection options window's test of the typed
    // credentials runs there too.
    DatabaseWorker &database() { return database_; }

    // Test hooks: the test clock's milliseconds, and its tick (the timer calls it every second).
    void setClock(std::function<qint64()> milliseconds) { clock_.setClock(std::move(milliseconds)); }
    void tick() { clock_.tick(); }

Q_SIGNALS:
    void stateChanged(ExamState state);
    // The engine waits for the server (a sign-in, a resume), or a result is being saved.
    void waitingChanged(bool waiting);
    void savingChanged(bool saving);
    // What the student is told, in the order it comes: a notice (a summary, a resumed test), or
    // a failure.
    void notice(const Outcome &outcome);
    void failure(const Outcome &outcome);
    // For whoever keeps the workstation, never shown to the student: the window logs it.
    void operatorWarning(const Outcome &outcome);
    // The student's answer is wanted: answered by the call the kind names, or not at all.
    void confirmationWanted(ExamConfirm kind, const Outcome &question);
    // The server answered: the sign-in's dialog opens.
    void signInWanted();
    // What the sign-in window shows after a "Войти".
    void signInChecked(const SignInCheck::Report &report);
    // "Продолжить" let the student in: the sign-in window closes, the card follows.
    void signInAccepted();
    void signedInChanged(const SignedInStudent &student, const StudyContext &context);
    void historyRead(const ResultSet &rows);
    void disciplinesRead(const ResultSet &rows);
    // A discipline was started, resumed or refused for good: the chooser closes.
    void choiceMade();
    void partRead(const ExamPart &part);
    // A test of the bank began (or resumed) with these questions, row in view.
    void testStarted(const QString &uidBank, const QList<ExamQuestion> &questions, int row);
    void documentArrived(int row, const QByteArray &pdf);
    // Media and documents the questions' zones name, to be made ready beside the test.
    void partsNamed(const QString &uidBank, const QStringList &names);
    void answerChanged(int row, const QString &answer);
    void answersFrozenChanged(bool frozen);
    void clockChanged(const ExamClock &clock);
    // The time is up: an open question about finishing has lost its point.
    void timeUp();
    void testEnded(ExamEnd end);
    // The test is gone from view (ended, signed out).
    void testClosed();
    // Closing was asked during a test, and its result is stored now.
    void closeWanted();

private:
    void setState(ExamState state);
    // Counts the waits for the server; waitingChanged at the first and the last.
    void beginWait();
    void endWait();
    template <class Job, class Then> void await(Job job, Then then);
    void fail(const Outcome &o) { Q_EMIT failure(o); }
    void notify(const Outcome &o) { Q_EMIT notice(o); }

    // exam_engine.cpp: connect and sign-in, kept results, history.
    void admit(const SignedInStudent &student);
    void takeStudent(const SignedInStudent &student);
    void readSemester(const SignedInStudent &student);
    void admitted(const SignedInStudent &student, const Result<std::pair<SemesterRecord, Result<ResultSet>>> &read);
    void storeKeptResults();
    void tellKeptResult(const PendingResult &result, const Outcome &what, std::optional<ExamEnd> end);
    void afterTest(ExamEnd end);
    // afterStore: a test's result was just stored, which the words of a failure say.
    void readHistory(bool afterStore);

    // exam_resume.cpp: journaled tests of the signed-in student.
    void resumeUnfinished();
    void resumeFrom(std::vector<JournaledTest> tests);
    void planResumes(const std::vector<JournaledTest> &tests, const ResultSet &today);
    void resumeTest(const JournaledTest &test, const ResultSet &today, int row);
    void resumeRestored(const JournaledTest &test, Result<RestoredTest> result);
    void started(Result<StartResult> result);
    void startDrawn(DrawnTest test);
    // Asked before a draw of row in rows: true when the discipline's unfinished (or kept) test
    // stands instead, and a draw must not be made.
    bool resumeInstead(const ResultSet &rows, int row);

    // exam_test.cpp: the running test.
    // fromMs: a resumed test's journaled time; -1 for a new test.
    void begin(std::unique_ptr<TestRun> test, qint64 fromMs, int row);
    void startClock();
    // The test's elapsed time to the millisecond, for the journal.
    qint64 elapsedMs() const;
    void documentHere(int row);
    void ticked();
    // The clock brought to now before an answer or a finish is taken.
    void catchUpClock();
    void timeIsUp();
    void freezeAnswers(bool frozen);
    void finishTest();
    void saved(const PreparedResult &result, const SaveOutcome &outcome);
    void resultKept(bool kept, const SaveOutcome &outcome, const Outcome &told, ExamEnd end);
    void notSaved(const SaveOutcome &outcome);
    void endTest();
    void closeIfWanted();

    ClientSetup setup_;
    DatabaseWorker database_;
    SignInPolicy signIn_;
    JournalKeeper journal_; // the process's one
    PendingStore kept_;
    TestClock clock_;
    DocumentLoader documents_;
    std::unique_ptr<TestRun> test_;
    SignInCheck signInCheck_; // the last "Войти", until its "Продолжить"
    quint64 choice_ = 0;      // moves on as a chooser closes: its draw is let go
    ResultSet today_;         // the list choose() read
    ExamState state_ = ExamState::Disconnected;
    int waits_ = 0;
    int focused_ = 0;
    int clockWaitsFor_ = -1; // the row whose document starts the clock, or -1
    qint64 clockFromMs_ = 0; // where the clock starts from then
    bool frozen_ = false;
    bool closeAfterSave_ = false;
};

// job on the worker, then(its value) here, counted as a wait for the server.
template <class Job, class Then> void ExamEngine::await(Job job, Then then)
{
    beginWait();
    database_.submit(this, std::move(job), [this, then = std::move(then)](auto value) mutable {
        endWait();
        then(std::move(value));
    });
}
