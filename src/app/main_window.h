#pragma once
// MainWindow: the tool bar in place of the caption-bar buttons, the two tabs,
// connect and disconnect, and the personal card after sign-in.

#include "sign_in_policy.h"
#include "data/database_worker.h"
#include "assembly/test_start.h"
#include "records/test_run.h"
#include "session/journal_keeper.h"
#include "session/pending_store.h"
#include "ui/built_on_first_use.h"

#include <QMainWindow>

class PersonalTab;
class QAction;
class QLabel;
class ServerWait;
class QTabWidget;
class TestTab;
class ConnectionOptionsWindow;
class MediaPlayerWindow;
class AboutWindow;
struct UpdateSettings;
class WheelRouter;
class SessionController;
struct JournaledTest;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The window borrows setup and messenger for its lifetime. mainFactory reaches the
    // database for every operation; testFactory serves the options window's test.
    // mediaOptions: libVLC arguments of the media player (tests pass dummy outputs).
    // updates: where the About window's update comes from; defaults to the build settings.
    MainWindow(const ClientSetup &setup, Messenger &messenger, DatabaseFactory mainFactory, DatabaseFactory testFactory,
               QStringList mediaOptions = {}, const UpdateSettings *updates = nullptr, QWidget *parent = nullptr);
    ~MainWindow() override;

    void setTestControlsEnabled(bool enabled);
    // The sign-in dialog; the student's semester and results read after it. Then the journaled
    // tests of the student are looked at, or the client disconnects when nobody signed in.
    void signInStudent();
    // The signed-in student's results read again; done gets the driver's line when they cannot be.
    void refreshHistory(std::function<void(const Status &)> done);

    // Every statement of the window runs here.
    DatabaseWorker &database() { return database_; }
    // What the window waits for, while it waits for the server.
    QLabel *waitLabel() const { return waitLabel_; }
    // Who is signed in and what frames their work.
    const SignInPolicy &signIn() const { return signIn_; }
    // The tabs and the running test are made with the first sign-in: until then only the tool
    // bar shows. Each of these makes them when first asked.
    QTabWidget *tabs() { return tabs_.get(); }
    TestTab *testTab()
    {
        tabs_.get();
        return testTab_;
    }
    PersonalTab *personalTab()
    {
        tabs_.get();
        return personalTab_;
    }
    SessionController *session()
    {
        tabs_.get();
        return session_;
    }
    // Null before the first sign-in built the tabs.
    SessionController *sessionIfBuilt() { return tabs_.ifBuilt() ? session_ : nullptr; }
    ConnectionOptionsWindow *connectionOptionsWindow() { return options_.get(); }
    MediaPlayerWindow *mediaPlayer() { return player_.get(); }
    AboutWindow *aboutWindow() { return about_.get(); }

    // The caption-bar buttons, in their order.
    QAction *connectAction = nullptr;    // 0
    QAction *disconnectAction = nullptr; // 1
    QAction *optionsAction = nullptr;    // 2
    QAction *statusAction = nullptr;     // 3, never shown
    QAction *aboutAction = nullptr;      // 4
    QAction *endSessionAction = nullptr; // the exam session's only, after the others

    // The client is being ended from outside during a test (a signal, the desktop session):
    // the journal keeps it, and closing no longer asks or saves.
    void leaveWithoutAsking();
    // The desktop session is ending: the journal is synchronised and closing no longer asks;
    // the test runs on should the ending be called off.
    void keepForSessionEnd();

    void connectToDatabase();
    void disconnectFromDatabase();
    void chooseDiscipline();

protected:
    // While a test runs the student confirms, and the test is saved before the program ends.
    void closeEvent(QCloseEvent *event) override;

private:
    void buildToolBar();
    QTabWidget *buildTabs();
    void buildSession();
    void showPersonalCard();
    // A test ended with its row stored: the history shows it.
    void testEnded(bool storedNow);
    // The student's semester and results read: the card and the tabs shown.
    void admitted(SignedInStudent student, const Result<std::pair<SemesterRecord, Result<ResultSet>>> &read);
    // Journaled tests of the signed-in student: resumed, dropped or left for another day.
    void resumeUnfinished();
    void resumeFrom(std::vector<JournaledTest> tests);
    // The signed-in student's lock is theirs: their semester and results come next.
    void readSemester(const SignedInStudent &student);
    void refuseBusyStudent();
    void planResumes(const std::vector<JournaledTest> &tests, const ResultSet &today);
    // today: the eligibility list, row: the test's discipline in it; put back together on the worker.
    void resumeTest(const JournaledTest &test, const ResultSet &today, int row);
    void resumeRestored(const JournaledTest &test, Result<RestoredTest> result);
    // Results a server that could not be reached left in this account's journal: stored now,
    // before anybody signs in, with the program folder's credentials.
    void storeKeptResults();
    // A kept result reached the database.
    void keptResultStored(const PendingResult &result, const SaveOutcome &outcome);
    // A kept result the database refused as a second one of its discipline: set aside.
    void keptResultSetAside(const PendingResult &result);
    // Tells who is at the window about a kept result, naming its student unless it is theirs.
    void tellKeptResult(const PendingResult &result, const QString &text, bool storedNow);
    // The controls that would start another action, while the window waits for the server.
    std::shared_ptr<ServerWait> serverWait();

    const ClientSetup &setup_;
    Messenger &messenger_;
    DatabaseWorker database_;
    SignInPolicy signIn_;
    JournalKeeper keptJournal_;
    PendingStore kept_;
    QLabel *waitLabel_ = nullptr;
    QLabel *welcome_ = nullptr; // the exam session's first screen, while nobody is signed in
    std::shared_ptr<ServerWait> saveWait_;
    BuiltOnFirstUse<QTabWidget> tabs_;
    BuiltOnFirstUse<ConnectionOptionsWindow> options_;
    BuiltOnFirstUse<MediaPlayerWindow> player_;
    BuiltOnFirstUse<AboutWindow> about_;
    TestTab *testTab_ = nullptr;
    PersonalTab *personalTab_ = nullptr;
    WheelRouter *wheelRouter_ = nullptr;
    class EnterClicksButtons *enterClicks_ = nullptr;
    SessionController *session_ = nullptr;
    bool leaving_ = false;
};
