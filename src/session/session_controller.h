#pragma once
// The running test on the test tab: owns the test, its clock, its page and its journal; moves
// between questions through the question list, and ends the test with its save.

#include "attachment_opener.h"
#include "data/database_worker.h"
#include "document_loader.h"
#include "results/result_saving.h"
#include "journal_keeper.h"
#include "question_list_model.h"
#include "question_page.h"
#include "records/messenger.h"
#include "records/test_run.h"
#include "test_clock.h"
#include "ui/built_on_first_use.h"

#include <QObject>
#include <QPointer>

class GridView;
class QLabel;
class QLineEdit;
class MediaPlayerWindow;

struct SessionWidgets
{
    GridView *grid = nullptr;
    PageWidgets page;
    QLineEdit *timerDisplay = nullptr;
    QLabel *remaining = nullptr;
};

class SessionController : public QObject
{
    Q_OBJECT
public:
    SessionController(const ClientSetup &setup, DatabaseWorker &database, Messenger &messenger,
                      BuiltOnFirstUse<MediaPlayerWindow> &player, SessionWidgets widgets, QObject *parent = nullptr);
    ~SessionController() override;

    // The drawn test of taker begins: journaled, and its time runs from 0. An empty one is not started.
    void startTest(DrawnTest test, const SignedInStudent &taker, const WorkSettings &settings);
    // A journaled test put back together goes on from its elapsed time and focused question;
    // when its time was up already, its answers are saved at once.
    void resumeTest(DrawnTest test, const SignedInStudent &taker, const WorkSettings &settings,
                    const JournaledTest &journaled);
    // The client leaves with the test unfinished (a signal, the desktop session ending): the
    // journal takes the elapsed time and nothing more, so the test resumes at the next sign-in.
    void suspend();
    // The elapsed time and focused question synchronised to the disk now.
    void checkpoint();
    // The student signs out: the test's view goes, and its time stops.
    void stopTimer() { clock_.pause(); }

    // Ends the test and saves it through the database worker: testEnded once the result is stored.
    void finishTest();
    // A save is under way.
    bool saving() const { return saving_; }
    // "Завершить тест": asks first unless the time is up.
    void finish();
    // Closing the main window: while a test runs, the student confirms and the test is saved
    // first (closeWanted once it is stored). True when the window may close now.
    bool confirmClose();

    void nextQuestion();
    void previousQuestion();
    void clearPage() { page_.clear(); }
    // The student signs out: whatever test is shown goes, unsaved.
    void discardTest() { endTestView(); }

    // A test is on: drawn, not yet stored, and not being saved.
    bool testRunning() const { return test_ && listShown_; }
    const TestRun *test() const { return test_.get(); }
    // The focused question, from 0; 0 without a test.
    int focusedRow() const;
    qint32 limit() const { return clock_.limit(); }
    int elapsed() const { return clock_.elapsed(); }
    qint64 elapsedMs() const { return clock_.elapsedMs(); }
    bool answersFrozen() const { return clock_.frozen(); }
    bool timerActive() const { return clock_.isTicking(); }
    void setClock(std::function<qint64()> milliseconds) { clock_.setClock(std::move(milliseconds)); }
    void tick() { clock_.tick(); }
    JournalKeeper &journal() { return journal_; }
    const JournalKeeper &journal() const { return journal_; }
    QuestionPage &page() { return page_; }
    const PagePrefetch &prefetch() const { return page_.prefetch(); }
    QuestionListModel *questionList() { return &list_; }

Q_SIGNALS:
    // The test controls apply: a test began, or it ended.
    void testRunningChanged(bool running);
    // A test ended with its row in the database; storedNow is false when one was there before.
    void testEnded(bool storedNow);
    // The window asked to close during a test, and the test is stored now.
    void closeWanted();
    // A save began or ended: the window waits for the server meanwhile.
    void savingChanged(bool saving);
    // A test ended with its result kept in the journal until the server answers.
    void resultPending();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void begin(std::unique_ptr<TestRun> test, qint64 elapsedMs, int row);
    void showList();
    // Neither the list nor the page takes an answer (the time is up, or the answers are being saved).
    void freezeAnswers(bool frozen);
    void hideList();
    void focusRow(int row);
    void questionChanged(int row);
    void focusForAnswer();
    void showTimer();
    void timeUp();
    void endTestView();
    void saved(const PreparedResult &result, const SaveOutcome &outcome);
    // The save ends without a stored or kept result: the test goes on as it was.
    void notSaved(const SaveOutcome &outcome);
    // The result is in the journal instead of the test: waiting to be stored by itself, or set
    // aside for the operator (outcome AlreadyStored); or, !kept, not even there.
    void resultKept(bool kept, const SaveOutcome &outcome, const QString &text, const QString &logged);
    // The window closes now if it was asked to while the result was being saved.
    void closeIfWanted();
    void notSaving();

    DatabaseWorker &database_;
    Messenger &messenger_;
    SessionWidgets w_;
    TestClock clock_;
    QuestionPage page_;
    DocumentLoader documents_;
    AttachmentOpener attachments_;
    JournalKeeper journal_;
    QuestionListModel list_;
    std::unique_ptr<TestRun> test_;
    bool listShown_ = false;
    bool saving_ = false;
    bool closeAfterSave_ = false;
};
