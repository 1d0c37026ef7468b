#include "main_window.h"

#include "records/client_log.h"

#include "engine_dialogs.h"
#include "personal_tab.h"
#include "test_tab.h"
#include "test_view.h"
#include "welcome_notice.h"
#include "wheel_router.h"

#include "session/page_view.h"

#include "app/connection_options_window.h"
#include "assembly/discipline_chooser_dialog.h"
#include "journal/student_lock.h"
#include "media/media_player_window.h"
#include "student/sign_in_dialog.h"
#include "student/student_context.h"
#include "ui/action_guard.h"
#include "ui/client_icon.h"
#include "ui/enter_clicks_buttons.h"
#include "ui/message_box.h"
#include "ui/server_wait.h"
#include "update/about_window.h"

#include <QEvent>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The update source, key and company of this workstation. signedIn: whether this window's student is in.
UpdateSettings buildUpdateSettings(const ClientSetup &setup, std::function<bool()> signedIn)
{
    UpdateSettings s;
    s.company = setup.companyName;
    s.url = setup.updateUrl;
    s.publicKey = setup.updatePublicKey;
    s.settingsProblem = setup.updatesOff ? describe(*setup.updatesOff) : QString();
    s.programFolder = setup.programFolder;
    // The exam session installs nothing: the package manager updates an exam workstation.
    s.off = setup.kiosk;
    s.restart = [] {
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
        QCoreApplication::quit();
    };
    // This window's student, or one signed in by another client of the same workstation user.
    s.studentSignedIn = [signedIn = std::move(signedIn), folder = setup.journalFolder] {
        return signedIn() || anyStudentHeld(folder);
    };
    return s;
}

// A result's notice names its discipline in the language chosen since it was worded.
Outcome withDisciplineIn(Outcome o, const std::optional<DisciplineRecord> &discipline, DisplayLanguage language)
{
    const bool named = o.code == OutcomeCode::ResultSummary || o.code == OutcomeCode::ResultSetAside;
    if (named && discipline && language != DisplayLanguage::None && !o.args.isEmpty())
        o.args[0] = disciplineName(*discipline, language);
    return o;
}

} // namespace

MainWindow::MainWindow(const ClientSetup &setup, Messenger &messenger, DatabaseFactory mainFactory,
                       DatabaseFactory testFactory, QStringList mediaOptions, const UpdateSettings *updates,
                       QWidget *parent)
    : QMainWindow(parent), setup_(setup), messenger_(messenger), engine_(setup, std::move(mainFactory)),
      tabs_([this] { return buildTabs(); }), options_([this, factory = std::move(testFactory)]() mutable {
          return new ConnectionOptionsWindow(setup_.programFolder, messenger_, engine_.database(), std::move(factory),
                                             this);
      }),
      player_([this, options = std::move(mediaOptions)] { return new MediaPlayerWindow(options, this, setup_.kiosk); }),
      about_([this, settings = updates ? *updates : buildUpdateSettings(setup, [this] { return engine_.signedIn(); })] {
          return new AboutWindow(setup_.fileVersion, messenger_, settings, this);
      })
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(setup_.caption);
    setMinimumSize(800, 600);
    language_ = new InterfaceLanguage(this);
    buildToolBar();

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    if (setup_.kiosk) {
        welcome_ = makeWelcomeNotice(central);
        layout->addWidget(welcome_, 1);
    }
    waitLabel_ = new QLabel(this);
    waitLabel_->setObjectName(QStringLiteral("waitLabel"));
    statusBar()->addWidget(waitLabel_, 1);
    statusBar()->setSizeGripEnabled(false);

    enterClicks_ = new EnterClicksButtons(this);
    qApp->installEventFilter(enterClicks_);
    bindEngine();
}

MainWindow::~MainWindow()
{
    // The filters are children of the window and outlive its members, which are destroyed first.
    // Taken off here, they get no events while the rest is torn down. wheelRouter_ is null if the
    // tabs were not built.
    if (wheelRouter_)
        qApp->removeEventFilter(wheelRouter_);
    qApp->removeEventFilter(enterClicks_);
}

void MainWindow::bindEngine()
{
    ExamEngine *e = &engine_;
    connect(e, &ExamEngine::notice, this, [this](const Outcome &o) {
        messenger_.information(describe(withDisciplineIn(o, testDiscipline_, dataLanguage_)));
    });
    connect(e, &ExamEngine::failure, this, [this](const Outcome &o) { messenger_.error(describe(o)); });
    connect(e, &ExamEngine::operatorWarning, this,
            [](const Outcome &o) { qCWarning(logConnect).noquote() << describeInRussian(o); });
    connect(e, &ExamEngine::confirmationWanted, this, [this](ExamConfirm kind, const Outcome &question) {
        if (!messenger_.confirm(describe(question)))
            return;
        kind == ExamConfirm::FinishEarly ? engine_.finishConfirmed() : engine_.closeConfirmed();
    });
    connect(e, &ExamEngine::stateChanged, this, &MainWindow::stateChanged);
    // The dialog opens on the window's own turn, not inside the engine's step.
    connect(e, &ExamEngine::signInWanted, this, guarded(messenger_, [this] { signInStudent(); }), Qt::QueuedConnection);
    connect(e, &ExamEngine::signedInChanged, this, &MainWindow::signedIn);
    connect(e, &ExamEngine::historyRead, this, [this](const ResultSet &rows) {
        if (tabs_.ifBuilt())
            personalTab_->showResults(rows);
    });
    connect(e, &ExamEngine::testStarted, this, [this] {
        if (const TestRun *test = engine_.test())
            testDiscipline_ = test->discipline();
        tabs_.get()->setCurrentIndex(0);
    });
    // Wanted while closing is being asked (the time ran out meanwhile): this very close goes on.
    connect(e, &ExamEngine::closeWanted, this, [this] { closing_ ? void(closeNow_ = true) : void(close()); });
    connect(e, &ExamEngine::waitingChanged, this, [this](bool waiting) {
        QObject *choose = testTab_ ? testTab_->chooseDisciplineButton() : nullptr;
        serverWait_ =
            waiting ? std::make_shared<ServerWait>(
                          this, waitLabel_,
                          std::initializer_list<QObject *>{connectAction_, disconnectAction_, aboutAction_, choose})
                    : nullptr;
    });
    connect(e, &ExamEngine::savingChanged, this, [this](bool saving) {
        saveWait_ =
            saving ? std::make_shared<ServerWait>(this, waitLabel_, std::initializer_list<QObject *>{},
                                                  [] { return tr("Сохранение результата: ожидание ответа сервера…"); })
                   : nullptr;
    });
}

QTabWidget *MainWindow::buildTabs()
{
    auto *tabs = new QTabWidget(centralWidget());
    tabs->setObjectName(QStringLiteral("tabs"));
    testTab_ = new TestTab;
    personalTab_ = new PersonalTab;
    tabs->addTab(testTab_, tr("Тестовые задания"));
    tabs->addTab(personalTab_, QString());
    tabs->hide();
    centralWidget()->layout()->addWidget(tabs);
    wheelRouter_ = new WheelRouter(testTab_->pageScroll(), this);
    qApp->installEventFilter(wheelRouter_);
    connect(testTab_, &TestTab::chooseWanted, this, guarded(messenger_, [this] { chooseDiscipline(); }));
    testView_ = new TestView(engine_, *testTab_, messenger_, player_, setup_, this);
    return tabs;
}

void MainWindow::stateChanged(ExamState state)
{
    if (state == ExamState::Disconnected)
        showDisconnected();
    const bool connected = state != ExamState::Disconnected && state != ExamState::Connecting;
    connectAction_->setEnabled(!connected && state != ExamState::Connecting);
    aboutAction_->setEnabled(!connected);
    showStatusHint(connected);
    const bool inTest = state == ExamState::InTest || state == ExamState::Saving;
    disconnectAction_->setEnabled(!inTest);
    if (!tabs_.ifBuilt())
        return;
    testTab_->setTestControlsEnabled(state == ExamState::InTest);
    // Nothing else starts while a result waits to be stored.
    testTab_->setChooseEnabled(!inTest);
}

void MainWindow::showDisconnected()
{
    // Before the first sign-in there are no tabs: nothing of a student or a test to clear.
    if (tabs_.ifBuilt()) {
        tabs_->hide();
        testTab_->setSpecialityCaption({});
        if (setup_.kiosk) {
            // Hidden is not enough where the next student sits down: nothing of this one stays.
            personalTab_->card().clear();
            personalTab_->showResults({});
        }
    }
    if (welcome_)
        welcome_->show();
    setWindowTitle(setup_.caption);
    // The next student starts in Russian.
    dataLanguage_ = DisplayLanguage::None;
    testDiscipline_.reset();
    language_->set(DisplayLanguage::Ru);
    showPersonalTabText();
    if (MediaPlayerWindow *player = player_.ifBuilt(); player && player->isVisible())
        player->close();
}

void MainWindow::signInStudent()
{
    if (engine_.state() != ExamState::Connected)
        return;
    SignInDialog dialog(messenger_, this);
    bindSignIn(dialog, engine_);
    // Accepted once the engine let the student in; every other way out signs nobody in.
    if (dialog.exec() != QDialog::Accepted)
        engine_.signOut();
}

void MainWindow::signedIn(const SignedInStudent &s, const StudyContext &context)
{
    tabs_.get();
    personalTab_->card().fill(s, context.semester);
    // The student's own language, interface and data alike, from their department.
    if (!s.student.nameotdelenie_ru.isEmpty()) {
        const DisplayLanguage language = languageLetter(s.student.nameotdelenie_ru);
        if (language != DisplayLanguage::None)
            language_->set(language);
        showDataLanguage(language);
    }
    personalTab_->showMeasures(measuresFor(context.work.countByPoints, context.work.countByQuestions));
    personalTab_->showResults({});
    showPersonalTabText();
    tabs_->setCurrentIndex(0);
    if (welcome_)
        welcome_->hide();
    tabs_->show();
    stateChanged(engine_.state());
}

void MainWindow::chooseDiscipline()
{
    if (!engine_.signedIn())
        return;
    DisciplineChooserDialog chooser(engine_.student(), this);
    chooser.setLanguage(dataLanguage_);
    bindChooser(chooser, engine_);
    chooser.exec();
}

void MainWindow::leaveWithoutAsking()
{
    engine_.suspend();
    leaving_ = true;
}

void MainWindow::keepForSessionEnd()
{
    engine_.checkpoint();
    leaving_ = true;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    bool close = true;
    if (!leaving_) {
        closing_ = true;
        closeNow_ = false;
        // Before the tabs are built no answer can be open in the list.
        runGuarded(messenger_, [&] { close = testView_ ? testView_->closeRequested() : engine_.closeRequested(); });
        closing_ = false;
    }
    if (close || closeNow_)
        event->accept();
    else
        event->ignore();
}

void MainWindow::buildToolBar()
{
    toolBar_ = addToolBar(QString());
    QToolBar *bar = toolBar_;
    bar->setObjectName(QStringLiteral("connectionToolBar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(16, 16));
    const auto add = [&](const char *name, const char *icon) {
        QAction *a = bar->addAction(clientIcon(icon), QString());
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    connectAction_ = add("connectAction", "connect");
    // Tool-bar buttons take no focus: the sign-in needs a key of its own for a student without a mouse.
    connectAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connectAction_->setStatusTip(QStringLiteral("Ctrl+L"));
    disconnectAction_ = add("disconnectAction", "disconnect");
    optionsAction_ = add("optionsAction", "options");
    statusAction_ = add("statusAction", "status");
    statusAction_->setVisible(false);
    aboutAction_ = add("aboutAction", "about");

    if (setup_.kiosk) {
        // The exam session has no other way out: its end brings the display manager's greeter back.
        endSessionAction_ = bar->addAction(QString());
        endSessionAction_->setObjectName(QStringLiteral("endSessionAction"));
        connect(endSessionAction_, &QAction::triggered, this, [this] { close(); });
        // Only while nobody is signed in.
        connect(connectAction_, &QAction::enabledChanged, endSessionAction_, &QAction::setEnabled);
    }
    addLanguageSwitch(bar);
    QAction *optionsAction = optionsAction_;

    connect(connectAction_, &QAction::triggered, this, guarded(messenger_, [this] { engine_.connectToDatabase(); }));
    connect(disconnectAction_, &QAction::triggered, this, guarded(messenger_, [this] { engine_.signOut(); }));
    connect(optionsAction, &QAction::triggered, this, guarded(messenger_, [this] { options_.get()->exec(); }));
    connect(aboutAction_, &QAction::triggered, this, guarded(messenger_, [this] { about_.get()->exec(); }));
    retranslate();
}
