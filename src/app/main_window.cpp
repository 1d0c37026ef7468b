#include "main_window.h"

#include "answer_delegate.h"

#include "personal_tab.h"
#include "assembly/discipline_chooser_dialog.h"
#include "assembly/discipline_chooser.h"
#include "assembly/test_start.h"
#include "student/sign_in_dialog.h"
#include "student/student_context.h"
#include "test_tab.h"
#include "ui/action_guard.h"
#include "ui/client_icon.h"
#include "ui/enter_clicks_buttons.h"
#include "ui/grid_view.h"
#include "ui/message_box.h"
#include "ui/result_set_model.h"
#include "ui/server_wait.h"
#include "welcome_notice.h"
#include "wheel_router.h"

#include "app/connection_options_window.h"
#include "media/media_player_window.h"
#include "session/page_view.h"
#include "update/about_window.h"

#include "data/credentials_file.h"
#include "journal/student_lock.h"
#include "session/session_controller.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QLabel>
#include <QLineEdit>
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

const QString kStatusHint = QStringLiteral("Статус подключения@Имя сервера:@База данных:@Имя входа:");
const QString kStatusHintConnected = QStringLiteral(
    "Статус подключения@Имя сервера: закрыто в целях безопасности@База данных: закрыто в целях безопасности@"
    "Имя входа: закрыто в целях безопасности");

} // namespace

MainWindow::MainWindow(const ClientSetup &setup, Messenger &messenger, DatabaseFactory mainFactory,
                       DatabaseFactory testFactory, QStringList mediaOptions, const UpdateSettings *updates,
                       QWidget *parent)
    : QMainWindow(parent), setup_(setup), messenger_(messenger), database_(std::move(mainFactory)),
      signIn_(setup.programFolder, messenger), keptJournal_(setup.journalFolder), kept_(database_, keptJournal_),
      tabs_([this] { return buildTabs(); }), options_([this, factory = std::move(testFactory)]() mutable {
          return new ConnectionOptionsWindow(setup_.programFolder, messenger_, database_, std::move(factory), this);
      }),
      player_([this, options = std::move(mediaOptions)] { return new MediaPlayerWindow(options, this, setup_.kiosk); }),
      about_([this, settings = updates ? *updates : buildUpdateSettings(setup, [this] {
                        return signIn_.isSignedIn();
                    })] { return new AboutWindow(setup_.fileVersion, messenger_, settings, this); })
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(setup_.caption);
    setMinimumSize(800, 600);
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

    keptJournal_.onProblem = [this](const QString &text) { messenger_.error(text); };
    connect(&kept_, &PendingStore::stored, this, [this](const PendingResult &result, const SaveOutcome &outcome) {
        runGuarded([&] { keptResultStored(result, outcome); });
    });
    connect(&kept_, &PendingStore::setAside, this,
            [this](const PendingResult &result) { runGuarded([&] { keptResultSetAside(result); }); });
    connect(&kept_, &PendingStore::refused, this, [this](const PendingResult &result, const QString &message) {
        messenger_.error(QStringLiteral("Результат теста по дисциплине «%1» (%2) не удаётся записать в базу данных; "
                                        "он хранится на этом компьютере. Обратитесь к оператору.\n%3")
                             .arg(result.discipline, result.studentName, message));
    });
    QTimer::singleShot(0, this, guarded([this] { storeKeptResults(); }));
}

void MainWindow::storeKeptResults()
{
    if (const auto journal = AnswerJournal::readAll(setup_.journalFolder); !journal || journal->pending.empty())
        return;
    // A file that cannot be read is said at connect; until then the results wait.
    const Result<Credentials> read = readCredentials(setup_.programFolder);
    if (!read)
        return;
    database_.post([credentials = *read](MainConnection &c) { c.setCredentials(credentials); });
    kept_.storeAll();
}

void MainWindow::keptResultStored(const PendingResult &result, const SaveOutcome &outcome)
{
    const auto [prepared, timeUp] = preparedFromPending(result);
    tellKeptResult(result, describe(resultSummary(prepared, outcome, timeUp)), true);
}

void MainWindow::keptResultSetAside(const PendingResult &result)
{
    tellKeptResult(result, describe(setAsideSummary(result.discipline)), false);
}

void MainWindow::tellKeptResult(const PendingResult &result, const QString &text, bool storedNow)
{
    const bool mine = signIn_.isSignedIn() && signIn_.student().student.uid_stud == result.uidStud;
    messenger_.information(mine ? text
                                : QStringLiteral("Студент: %1 (ИКС %2)\n").arg(result.studentName, result.iks) + text);
    if (mine)
        testEnded(storedNow);
}

QTabWidget *MainWindow::buildTabs()
{
    auto *tabs = new QTabWidget(centralWidget());
    tabs->setObjectName(QStringLiteral("tabs"));
    testTab_ = new TestTab;
    personalTab_ = new PersonalTab;
    tabs->addTab(testTab_, QStringLiteral("Тестовые задания"));
    tabs->addTab(personalTab_, QStringLiteral("Личные данные"));
    tabs->hide();
    centralWidget()->layout()->addWidget(tabs);

    wheelRouter_ = new WheelRouter(testTab_->pageScroll, this);
    qApp->installEventFilter(wheelRouter_);

    connect(testTab_->chooseDisciplineButton, &QPushButton::clicked, this, guarded([this] { chooseDiscipline(); }));
    buildSession();
    session_->clearPage();
    return tabs;
}

MainWindow::~MainWindow()
{
    if (wheelRouter_)
        qApp->removeEventFilter(wheelRouter_);
    qApp->removeEventFilter(enterClicks_);
}

void MainWindow::buildSession()
{
    TestTab *t = testTab_;
    session_ = new SessionController(setup_, database_, messenger_, player_,
                                     {t->questionGrid,
                                      {t->pageScroll, t->currentPageLabel, t->pageCountLabel, t->zoomSpin},
                                      t->timerField,
                                      t->remainingLabel},
                                     this);
    SessionController *s = session_;
    QuestionPage *page = &s->page();
    connect(s, &SessionController::testRunningChanged, this, [this](bool on) { setTestControlsEnabled(on); });
    connect(s, &SessionController::testEnded, this, [this](bool storedNow) { testEnded(storedNow); });
    connect(s, &SessionController::closeWanted, this, [this] { close(); });
    connect(s, &SessionController::resultPending, this, [this] { kept_.storeAll(); });
    connect(s, &SessionController::savingChanged, this, [this](bool saving) {
        if (!saving) {
            saveWait_.reset();
            return;
        }
        saveWait_ = std::make_shared<ServerWait>(this, waitLabel_, std::initializer_list<QObject *>{},
                                                 QStringLiteral("Сохранение результата: ожидание ответа сервера…"));
        setTestControlsEnabled(false);
    });
    connect(t->nextQuestionButton, &QPushButton::clicked, this, guarded([s] { s->nextQuestion(); }));
    connect(t->previousQuestionButton, &QPushButton::clicked, this, guarded([s] { s->previousQuestion(); }));
    connect(t->nextPageButton, &QPushButton::clicked, this, guarded([page] { page->nextPage(); }));
    connect(t->previousPageButton, &QPushButton::clicked, this, guarded([page] { page->previousPage(); }));
    connect(t->finishButton, &QPushButton::clicked, this, guarded([s] { s->finish(); }));
    connect(t->zoomSpin, &QSpinBox::valueChanged, this, [page](int v) { runGuarded([page, v] { page->setZoom(v); }); });
    connect(t->pageImage, &PageImage::pointerMoved, this,
            [page](QPoint p) { runGuarded([page, p] { page->hoverAt(p); }); });
    connect(t->pageImage, &PageImage::pointerPressed, this,
            [page](QPoint p) { runGuarded([page, p] { page->pressAt(p); }); });
    t->questionGrid->setItemDelegateForColumn(QuestionListModel::AnswerColumn, new AnswerDelegate(t->questionGrid));
}

void MainWindow::testEnded(bool storedNow)
{
    // The summary was read: the next student at this workstation must not see this one's card.
    if (setup_.kiosk) {
        QTimer::singleShot(0, this, guarded([this] { disconnectFromDatabase(); }));
        return;
    }
    // The row is stored: a history that cannot be read now is no failure of the test.
    refreshHistory([this, storedNow](const Status &refreshed) {
        if (!refreshed)
            messenger_.information(
                (storedNow ? QStringLiteral("Результат теста сохранён, но список результатов не удалось обновить.")
                           : QStringLiteral("Список результатов не удалось обновить.")) +
                u'\n' + refreshed.error());
    });
}

std::shared_ptr<ServerWait> MainWindow::serverWait()
{
    QObject *choose = testTab_ ? testTab_->chooseDisciplineButton : nullptr;
    return std::make_shared<ServerWait>(
        this, waitLabel_, std::initializer_list<QObject *>{connectAction, disconnectAction, aboutAction, choose});
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    bool close = true;
    // Without the tabs no test was ever started.
    if (!leaving_ && tabs_.ifBuilt())
        runGuarded([&] { close = session_->confirmClose(); });
    if (close)
        event->accept();
    else
        event->ignore();
}

void MainWindow::buildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("Подключение"));
    bar->setObjectName(QStringLiteral("connectionToolBar"));
    bar->setMovable(false);
    bar->setIconSize(QSize(16, 16));
    const auto add = [&](const char *name, const char *icon, const QString &hint) {
        // The text is what screen readers say: the hint as it reads, not its "@" marks.
        QAction *a = bar->addAction(clientIcon(icon), hintText(hint));
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hintText(hint));
        return a;
    };
    connectAction = add("connectAction", "connect", QStringLiteral("Подключиться к SQL серверу"));
    // Tool-bar buttons take no focus: the sign-in needs a key of its own for a student without a mouse.
    connectAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connectAction->setStatusTip(QStringLiteral("Ctrl+L"));
    disconnectAction = add("disconnectAction", "disconnect", QStringLiteral("Отключиться от SQL сервера"));
    optionsAction = add("optionsAction", "options", QStringLiteral("Настройки подключения"));
    statusAction = add("statusAction", "status", kStatusHint);
    statusAction->setVisible(false);
    aboutAction = add("aboutAction", "about", QStringLiteral("О программе"));

    if (setup_.kiosk) {
        // The exam session has no other way out: its end brings the display manager's greeter back.
        endSessionAction = bar->addAction(QStringLiteral("Завершить сеанс"));
        endSessionAction->setObjectName(QStringLiteral("endSessionAction"));
        endSessionAction->setToolTip(QStringLiteral("Завершить экзаменационный сеанс: программа закроется"));
        connect(endSessionAction, &QAction::triggered, this, [this] { close(); });
        // Only while nobody is signed in.
        connect(connectAction, &QAction::enabledChanged, endSessionAction, &QAction::setEnabled);
    }

    connect(connectAction, &QAction::triggered, this, guarded([this] { connectToDatabase(); }));
    connect(disconnectAction, &QAction::triggered, this, guarded([this] { disconnectFromDatabase(); }));
    connect(optionsAction, &QAction::triggered, this, guarded([this] { connectionOptionsWindow()->exec(); }));
    connect(aboutAction, &QAction::triggered, this, guarded([this] { aboutWindow()->exec(); }));
}

void MainWindow::connectToDatabase()
{
    signIn_.signOut();
    std::optional<Credentials> credentials = signIn_.credentials();
    if (!credentials)
        return;
    awaitServer(
        database_, this, serverWait(),
        [credentials = std::move(*credentials), context = signIn_.context()](MainConnection &c) {
            return SignInPolicy::connect(c, credentials, context);
        },
        [this](Result<StudyContext> connected) {
            runGuarded([&] {
                if (!connected) {
                    messenger_.error(connected.error());
                    return;
                }
                signIn_.setContext(std::move(*connected));
                // Only now: settings that failed to load leave the student free to connect again.
                connectAction->setEnabled(false);
                aboutAction->setEnabled(false);
                statusAction->setText(hintText(kStatusHintConnected));
                statusAction->setToolTip(hintText(kStatusHintConnected));
                signInStudent();
            });
        });
}

void MainWindow::resumeUnfinished()
{
    session()->journal().readUnfinished(
        [this, wait = serverWait()](const QString &problem, const std::vector<JournaledTest> &tests) {
            runGuarded([&] {
                if (!problem.isEmpty())
                    messenger_.information(problem);
                if (!tests.empty() && signIn_.isSignedIn())
                    resumeFrom(tests);
            });
        });
}

void MainWindow::resumeFrom(std::vector<JournaledTest> tests)
{
    awaitServer(
        database_, this, serverWait(),
        [today = DisciplineChooser(signIn_.student(), signIn_.context())](MainConnection &c) mutable {
            const Status loaded = today.load(c);
            return std::make_pair(loaded, std::move(today));
        },
        [this, tests = std::move(tests)](std::pair<Status, DisciplineChooser> read) {
            runGuarded([&] {
                if (!signIn_.isSignedIn())
                    return;
                signIn_.setContext(read.second.context());
                if (!read.first) {
                    messenger_.error(QStringLiteral("На этом компьютере есть незавершённый тест, но список дисциплин "
                                                    "не удалось получить: %1 Тест продолжится, когда вы выберете его "
                                                    "дисциплину.")
                                         .arg(read.first.error()));
                    return;
                }
                planResumes(tests, read.second.rows());
            });
        });
}

void MainWindow::planResumes(const std::vector<JournaledTest> &tests, const ResultSet &today)
{
    bool resumed = false;
    for (const ResumeStep &step : resumePlan(tests, signIn_.context().semester, today)) {
        switch (step.action) {
        case ResumeStep::Action::Discard:
            session()->journal().discard(*step.test);
            break;
        case ResumeStep::Action::Tell:
            messenger_.information(QStringLiteral("На этом компьютере есть незавершённый тест по дисциплине «%1», но "
                                                  "сегодня эту дисциплину сдавать нельзя. Обратитесь к оператору.")
                                       .arg(step.test->discipline.namedis_ru));
            break;
        case ResumeStep::Action::Resume:
            // One test at a time; another one goes on when its discipline is chosen.
            if (!resumed)
                resumeTest(*step.test, today, step.row);
            resumed = true;
            break;
        }
    }
}

void MainWindow::resumeTest(const JournaledTest &test, const ResultSet &today, int row)
{
    awaitServer(
        database_, this, serverWait(),
        [today, row, test](MainConnection &c) { return restoreTest(c, today, row, test); },
        [this, test](Result<RestoredTest> result) { runGuarded([&] { resumeRestored(test, std::move(result)); }); });
}

void MainWindow::resumeRestored(const JournaledTest &test, Result<RestoredTest> result)
{
    // Signed out meanwhile, or another test began: this one waits for its next sign-in.
    if (!signIn_.isSignedIn() || session()->test())
        return;
    if (!result) {
        messenger_.error(result.error());
        return;
    }
    if (result->outcome == RestoreOutcome::NotStartable)
        return;
    if (result->outcome == RestoreOutcome::Refused) {
        // Neither resumed nor dropped: a fresh draw with the whole time is the operator's to give.
        session()->journal().setAside(test, describe(*result->refusal));
        messenger_.error(describe(setAsideMessage(test.discipline.namedis_ru)));
        return;
    }
    DrawnTest &restored = result->test;
    const qint64 limit = timeLimitSeconds(restored.discipline);
    const bool timeUp = limit > 0 && test.elapsedSeconds() >= limit;
    const QString name = restored.discipline.namedis_ru;
    messenger_.information(
        timeUp ? QStringLiteral(
                     "Найден незавершённый тест по дисциплине «%1». Время теста истекло: ответы, данные до сбоя, "
                     "будут сохранены.")
                     .arg(name)
               : QStringLiteral("Найден незавершённый тест по дисциплине «%1». Тест продолжается с теми же вопросами и "
                                "вашими ответами; прошло %2 с. Время, пока программа была закрыта, не учитывается.")
                     .arg(name)
                     .arg(test.elapsedSeconds()));
    tabs()->setCurrentIndex(0);
    session()->resumeTest(std::move(restored), signIn_.student(), signIn_.context().work, test);
}

void MainWindow::leaveWithoutAsking()
{
    if (tabs_.ifBuilt())
        session_->suspend();
    leaving_ = true;
}

void MainWindow::keepForSessionEnd()
{
    if (tabs_.ifBuilt())
        session_->checkpoint();
    leaving_ = true;
}

void MainWindow::disconnectFromDatabase()
{
    // Before the first sign-in there are no tabs: nothing of a student or a test to clear.
    if (tabs_.ifBuilt()) {
        session_->journal().releaseStudent();
        session_->stopTimer();
        testTab_->timerField->setText(QStringLiteral("отключен"));
        testTab_->remainingLabel->clear();
        tabs_->setTabText(1, QStringLiteral("Личные данные"));
        tabs_->hide();
        testTab_->specialityCaption->clear();
        session_->discardTest();
        setTestControlsEnabled(false);
        if (setup_.kiosk) {
            // Hidden is not enough where the next student sits down: nothing of this one stays.
            personalTab_->card->clear();
            personalTab_->showResults({});
        }
    }
    if (welcome_)
        welcome_->show();
    signIn_.signOut();
    // The next student's connect logs in afresh.
    database_.post([](MainConnection &c) { c.dropConnection(); });
    setWindowTitle(setup_.caption);
    if (MediaPlayerWindow *player = player_.ifBuilt(); player && player->isVisible())
        player->close();
    disconnectAction->setEnabled(true);
    connectAction->setEnabled(true);
    aboutAction->setEnabled(true);
}

void MainWindow::chooseDiscipline()
{
    DisciplineChooserDialog chooser(
        signIn_.student(), signIn_.context(), database_, messenger_,
        [this](DrawnTest test) { session()->startTest(std::move(test), signIn_.student(), signIn_.context().work); },
        this);
    connect(&chooser, &DisciplineChooserDialog::contextRead, this,
            [this](const StudyContext &context) { signIn_.setContext(context); });
    // A discipline whose test is unfinished in the journal goes on instead of a new draw.
    chooser.resumeInstead = [this](const ResultSet &rows, int row) {
        const QString bank = rows.text(row, u"uid_bank");
        if (keptJournal_.hasPending(signIn_.student().student.uid_stud, bank)) {
            messenger_.information(
                QStringLiteral("Результат теста по этой дисциплине ещё не записан в базу данных: он "
                               "будет записан, как только сервер ответит. Новый тест не начинается."));
            return true;
        }
        const QString student = signIn_.student().student.uid_stud;
        if (session()->journal().isSetAside(student, bank)) {
            messenger_.error(describe(setAsideMessage(rows.text(row, u"name_dis_ru"))));
            return true;
        }
        for (const JournaledTest &test : session()->journal().unfinished())
            if (test.discipline.uid_bank.compare(bank, Qt::CaseInsensitive) == 0) {
                resumeTest(test, rows, row);
                return true;
            }
        return false;
    };
    chooser.exec();
}

void MainWindow::setTestControlsEnabled(bool enabled)
{
    if (enabled && !session()->test())
        return;
    TestTab *t = testTab();
    for (QWidget *w : {static_cast<QWidget *>(t->previousQuestionButton), static_cast<QWidget *>(t->previousPageButton),
                       static_cast<QWidget *>(t->nextPageButton), static_cast<QWidget *>(t->nextQuestionButton),
                       static_cast<QWidget *>(t->zoomSpin)})
        w->setEnabled(enabled);
    // Nothing else starts while a result waits to be stored.
    const bool saving = session()->saving();
    t->chooseDisciplineButton->setEnabled(!enabled && !saving);
    disconnectAction->setEnabled(!enabled && !saving);
}

void MainWindow::signInStudent()
{
    if (const QString refusal = signIn_.refusal(); !refusal.isEmpty()) {
        messenger_.information(refusal);
        disconnectFromDatabase();
        return;
    }
    std::optional<SignedInStudent> student;
    {
        SignInDialog dialog(database_, messenger_, this);
        dialog.exec();
        student = dialog.signedIn();
    }
    if (!student) {
        disconnectFromDatabase();
        return;
    }
    session()->journal().takeStudent(student->student.uid_stud,
                                     [this, student = *student, wait = serverWait()](bool taken) {
                                         runGuarded([&] {
                                             if (taken)
                                                 readSemester(student);
                                             else
                                                 refuseBusyStudent();
                                         });
                                     });
}

void MainWindow::refuseBusyStudent()
{
    messenger_.error(describe(kStudentBusyMessage));
    disconnectFromDatabase();
}

void MainWindow::readSemester(const SignedInStudent &student)
{
    // One login for the student's semester and results.
    awaitServer(
        database_, this, serverWait(),
        [student,
         context = signIn_.context()](MainConnection &c) -> Result<std::pair<SemesterRecord, Result<ResultSet>>> {
            MainConnection::Scope scope(c);
            Result<SemesterRecord> semester = loadCurrentSemester(c, student.student.num_kurs);
            if (!semester)
                return semester.failure();
            const Result<ResultSet> history = c.query(
                Statement::ResultsHistory, {{QStringLiteral("uid_stud"), student.student.uid_stud},
                                            {QStringLiteral("uid_semestr"), semester->uid_semestr},
                                            {QStringLiteral("uid_tip_atest"), context.attestation.uid_tip_atest}});
            // A history that cannot be read leaves the list empty; the student is in all the same.
            return std::make_pair(std::move(*semester), history);
        },
        [this, student](const Result<std::pair<SemesterRecord, Result<ResultSet>>> &read) {
            runGuarded([&] { admitted(student, read); });
        });
}

void MainWindow::admitted(SignedInStudent student, const Result<std::pair<SemesterRecord, Result<ResultSet>>> &read)
{
    if (!read) {
        session()->journal().releaseStudent();
        messenger_.error(read.error());
        disconnectFromDatabase();
        return;
    }
    signIn_.admit(std::move(student), read->first);
    showPersonalCard();
    tabs()->setTabText(1, QStringLiteral("Личные данные - ") + signIn_.student().student.fio_ru);
    tabs()->setCurrentIndex(0);
    if (welcome_)
        welcome_->hide();
    tabs()->show();
    if (read->second)
        personalTab()->showResults(*read->second);
    else
        messenger_.error(read->second.error());
    resumeUnfinished();
}

void MainWindow::showPersonalCard()
{
    const SignedInStudent &s = signIn_.student();
    personalTab()->card->fill(s, signIn_.context().semester);
    if (!s.student.nameotdelenie_ru.isEmpty()) {
        const DisplayLanguage language = languageLetter(s.student.nameotdelenie_ru);
        personalTab()->card->showLanguage(language);
        if (language != DisplayLanguage::None)
            testTab()->specialityCaption->setText(specialityLabel(s.trajectory, language));
        personalTab()->showLanguage(language);
    }
    const WorkSettings &work = signIn_.context().work;
    personalTab()->showMeasures(measuresFor(work.countByPoints, work.countByQuestions));
}

void MainWindow::refreshHistory(std::function<void(const Status &)> done)
{
    personalTab()->showResults({}); // a list that fails to load stays empty
    const StudyContext &context = signIn_.context();
    database_.submit(
        this,
        [params = Params{{QStringLiteral("uid_stud"), signIn_.student().student.uid_stud},
                         {QStringLiteral("uid_semestr"), context.semester.uid_semestr},
                         {QStringLiteral("uid_tip_atest"), context.attestation.uid_tip_atest}}](MainConnection &c) {
            return c.query(Statement::ResultsHistory, params);
        },
        [this, done = std::move(done)](const Result<ResultSet> &rows) {
            runGuarded([&] {
                if (rows && signIn_.isSignedIn())
                    personalTab()->showResults(*rows);
                if (done)
                    done(rows ? Status(Done{}) : Status(rows.failure()));
            });
        });
}
