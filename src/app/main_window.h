#pragma once
// MainWindow: a view of the exam engine. The tool bar in place of the caption-bar buttons, the
// two tabs, the sign-in and chooser dialogs; what the engine tells shows through the messenger.
// Tests reach the widgets by their object names and the engine through engine().

#include "exam/exam_engine.h"
#include "texts/interface_language.h"
#include "ui/built_on_first_use.h"

#include <QMainWindow>

class AboutWindow;
class ConnectionOptionsWindow;
class MediaPlayerWindow;
class PersonalTab;
class QAction;
class QLabel;
class QTabWidget;
class QToolBar;
class ServerWait;
class TestTab;
class TestView;
struct UpdateSettings;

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

    ExamEngine &engine() { return engine_; }

    // The client is being ended from outside during a test (a signal, the desktop session):
    // the journal keeps it, and closing no longer asks or saves.
    void leaveWithoutAsking();
    // The desktop session is ending: the journal is synchronised and closing no longer asks;
    // the test runs on should the ending be called off.
    void keepForSessionEnd();

protected:
    // While a test runs the student confirms, and the test is saved before the program ends.
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildToolBar();
    void addLanguageSwitch(QToolBar *bar);
    void retranslate();
    void showDataLanguage(DisplayLanguage language);
    void showPersonalTabText();
    QTabWidget *buildTabs();
    void bindEngine();
    void stateChanged(ExamState state);
    // main_window_texts.cpp: the connection status's hint as the state says.
    void showStatusHint(bool connected);
    void signInStudent();
    void signedIn(const SignedInStudent &student, const StudyContext &context);
    void chooseDiscipline();
    void showDisconnected();

    const ClientSetup &setup_;
    Messenger &messenger_;
    ExamEngine engine_;
    BuiltOnFirstUse<QTabWidget> tabs_;
    BuiltOnFirstUse<ConnectionOptionsWindow> options_;
    BuiltOnFirstUse<MediaPlayerWindow> player_;
    BuiltOnFirstUse<AboutWindow> about_;
    QAction *connectAction_ = nullptr, *disconnectAction_ = nullptr, *aboutAction_ = nullptr;
    QAction *statusAction_ = nullptr, *optionsAction_ = nullptr, *endSessionAction_ = nullptr;
    QToolBar *toolBar_ = nullptr;
    InterfaceLanguage *language_ = nullptr;
    class QComboBox *languageSwitch_ = nullptr;            // "Русский", "Қазақша", "English"
    DisplayLanguage dataLanguage_ = DisplayLanguage::None; // the card's and lists' columns; None: as they are
    std::optional<DisciplineRecord> testDiscipline_;       // the last test's, for its result's notice
    QLabel *waitLabel_ = nullptr;
    QLabel *welcome_ = nullptr; // the exam session's first screen, while nobody is signed in
    TestTab *testTab_ = nullptr;
    PersonalTab *personalTab_ = nullptr;
    TestView *testView_ = nullptr;
    class WheelRouter *wheelRouter_ = nullptr;
    class EnterClicksButtons *enterClicks_ = nullptr;
    std::shared_ptr<ServerWait> serverWait_, saveWait_;
    bool leaving_ = false;
    bool closing_ = false, closeNow_ = false; // in closeEvent; and the engine let it close meanwhile
};
