#include "main_window.h"

#include "answer_delegate.h"

#include "personal_tab.h"
#include "question_grid_model.h"
#include "records/test_question_model.h"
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
#include "wheel_router.h"

#include "app/connection_options_window.h"
#include "media/media_player_window.h"
#include "session/page_view.h"
#include "update/about_window.h"

#include "build_config.h"
#include "journal/student_lock.h"
#include "session/session_controller.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The update source, key and company of this build.
UpdateSettings buildUpdateSettings(const SessionState &state)
{
    UpdateSettings s;
    s.company = QString::fromUtf8(QUIZ_COMPANY_NAME);
    s.url = QString::fromUtf8(QUIZ_UPDATE_URL);
    s.publicKey = QByteArray::fromHex(QUIZ_UPDATE_PUBLIC_KEY);
    s.programFolder = state.programFolder;
    s.restart = [] {
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
        QCoreApplication::quit();
    };
    // This window's student, or one signed in by another client of the same workstation user.
    s.refusal = [&state] {
        return state.isSignedIn() || anyStudentHeld(state.journalFolder) ? QStringLiteral("в программу вошёл студент; обновление устанавливается, когда никто не "
                                                   "вошёл и тест не идёт")
                                  : QString();
    };
    return s;
}

const QString kStatusHint = QStringLiteral("Статус подключения@Имя сервера:@База данных:@Имя входа:");
const QString kStatusHintConnected = QStringLiteral(
    "Статус подключения@Имя сервера: закрыто в целях безопасности@База данных: закрыто в целях безопасности@"
    "Имя входа: закрыто в целях безопасности");

} // namespace

MainWindow::MainWindow(SessionState &state, Messenger &messenger,
                                                     DatabaseFactory mainFactory, DatabaseFactory testFactory,
                                                     QStringList mediaOptions, const UpdateSettings *updates,
                                                     QWidget *parent)
    : QMainWindow(parent), state_(state), messenger_(messenger), connection_(state, messenger, std::move(mainFactory)),
      tabs_([this] { return buildTabs(); }),
      options_([this, factory = std::move(testFactory)]() mutable {
          return new ConnectionOptionsWindow(state_, messenger_, std::move(factory), this);
      }),
      player_([this, options = std::move(mediaOptions)] { return new MediaPlayerWindow(options, this); }),
      about_([this, settings = updates ? *updates : buildUpdateSettings(state_)] {
          return new AboutWindow(state_.fileVersion, messenger_, settings, this);
      })
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(state_.caption);
    setMinimumSize(800, 600);
    buildToolBar();

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);

    enterClicks_ = new EnterClicksButtons(this);
    qApp->installEventFilter(enterClicks_);
    state_.testQuestions.open();
    state_.linkAreas.clear();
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

    // Until the first sign-in the counts are hidden and the percentages and grades shown.
    testModel_ = new TestQuestionModel(state_.testQuestions, this);
    testModel_->setCaptions({{QStringLiteral("rowid"), QStringLiteral("№")},
                             {QStringLiteral("Tema"), QStringLiteral("Тема")},
                             {QStringLiteral("VashOtv"), QStringLiteral("Ваш ответ")},
                             {QStringLiteral("idvop"), QStringLiteral("№")},
                             {QStringLiteral("PravOtv"), QStringLiteral("ПО")},
                             {QStringLiteral("Ball"), QStringLiteral("Балл")},
                             {QStringLiteral("ZakOtk"), QStringLiteral("Вид вопроса")},
                             {QStringLiteral("TypeVop"), QStringLiteral("Тип вопроса")},
                             {QStringLiteral("kolotv"), QStringLiteral("Всего ответов")}});
    testGridModel_ = new QuestionGridModel(this);
    testGridModel_->setSourceModel(testModel_);
    testGridModel_->rowIdColumn = testModel_->columnOf(u"rowid");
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
    SessionHooks hooks;
    hooks.setTestControlsEnabled = [this](bool on) { setTestControlsEnabled(on); };
    hooks.bindGrid = [this] { bindTestGrid(); };
    hooks.unbindGrid = [t] { t->questionGrid->setModel(nullptr); };
    hooks.gridBound = [this, t] { return t->questionGrid->model() == testGridModel_; };
    hooks.refreshHistory = [this] { refreshHistory(); };
    hooks.answerColumn = [this] { return testModel_->columnOf(u"VashOtv"); };
    session_ = new SessionController(state_, connection_, messenger_, player_,
                                     {t->questionGrid, t->pageScroll, t->currentPageLabel, t->pageCountLabel,
                                      t->zoomSpin, t->timerField, t->remainingLabel},
                                     std::move(hooks), this);
    SessionController *s = session_;
    connect(t->nextQuestionButton, &QPushButton::clicked, this, guarded([s] { s->nextQuestion(); }));
    connect(t->previousQuestionButton, &QPushButton::clicked, this, guarded([s] { s->previousQuestion(); }));
    connect(t->nextPageButton, &QPushButton::clicked, this, guarded([s] { s->nextPage(); }));
    connect(t->previousPageButton, &QPushButton::clicked, this, guarded([s] { s->previousPage(); }));
    connect(t->finishButton, &QPushButton::clicked, this, guarded([s] { s->finish(); }));
    connect(t->zoomSpin, &QSpinBox::valueChanged, this, [s](int v) { runGuarded([s, v] { s->setZoom(v); }); });
    connect(t->pageImage, &PageImage::pointerMoved, this, [s](QPoint p) { runGuarded([s, p] { s->hoverAt(p); }); });
    connect(t->pageImage, &PageImage::pointerPressed, this,
            [s](QPoint p) { runGuarded([s, p] { s->pressAt(p); }); });
    const int answer = testModel_->columnOf(u"VashOtv");
    testGridModel_->answerColumn = answer;
    // Typed answers go into the answer cell of a template-200 question only.
    // Once the time is up, answers stay as they were at the limit, also while a save is retried.
    testModel_->setEditable([answer, s](const TestQuestionRow &row, int column) {
        return column == answer && row.typeshab == 200 && !s->answersFrozen();
    });
    t->questionGrid->setItemDelegateForColumn(answer, new AnswerDelegate(t->questionGrid));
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
        QAction *a = bar->addAction(clientIcon(icon), hint);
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

    connect(connectAction, &QAction::triggered, this, guarded([this] { connectToDatabase(); }));
    connect(disconnectAction, &QAction::triggered, this, guarded([this] { disconnectFromDatabase(); }));
    connect(optionsAction, &QAction::triggered, this, guarded([this] { connectionOptionsWindow()->exec(); }));
    connect(aboutAction, &QAction::triggered, this, guarded([this] { aboutWindow()->exec(); }));
}

void MainWindow::connectToDatabase()
{
    state_.lastError = {};
    if (!loadCredentials(state_, messenger_))
        return;
    {
        // One login for the settings read at connect.
        MainConnection::Scope scope(connection_);
        connection_.connect();
        if (state_.lastError.code != 0)
            return;
        loadCurrentAttestation();
        loadWorkProcess();
    }
    // Only now: settings that failed to load leave the student free to connect again.
    connectAction->setEnabled(false);
    aboutAction->setEnabled(false);
    statusAction->setToolTip(hintText(kStatusHintConnected));
    state_.student.uid_stud.clear();
    signInStudent();
    if (!state_.isSignedIn()) {
        disconnectFromDatabase();
        return;
    }
    resumeUnfinished();
}

void MainWindow::resumeUnfinished()
{
    const QString problem = session()->journal().open();
    if (!problem.isEmpty())
        messenger_.information(problem);
    const std::vector<JournaledTest> tests = session()->journal().unfinished();
    if (tests.empty())
        return;
    DisciplineChooser today(state_, connection_, [this] {
        loadCurrentAttestation();
        loadWorkProcess();
    });
    const QString failed = today.load();
    if (!failed.isEmpty()) {
        messenger_.error(QStringLiteral("На этом компьютере есть незавершённый тест, но список дисциплин не удалось "
                                        "получить: %1 Тест продолжится, когда вы выберете его дисциплину.").arg(failed));
        return;
    }
    bool resumed = false;
    for (const JournaledTest &test : tests) {
        const JournaledFateAndRow fate = fateOf(test, state_, today.rows());
        switch (fate.fate) {
        case JournaledFate::AlreadySaved:
        case JournaledFate::Outdated:
            session()->journal().discard(test);
            break;
        case JournaledFate::NotToday:
            messenger_.information(QStringLiteral("На этом компьютере есть незавершённый тест по дисциплине «%1», но "
                                                  "сегодня эту дисциплину сдавать нельзя. Обратитесь к оператору.")
                                       .arg(test.discipline.namedis_ru));
            break;
        case JournaledFate::Resume:
            // One test at a time; another one goes on when its discipline is chosen.
            if (!resumed)
                resumed = resumeTest(test, today.rows(), fate.row);
            break;
        }
    }
}

bool MainWindow::resumeTest(const JournaledTest &test, const ResultSet &today, int row)
{
    if (!restoreTest(state_, connection_, today, row, test.questions)) {
        // The operator changed the bank under the test: its questions cannot be shown again.
        session()->journal().discard(test);
        messenger_.error(QStringLiteral("Незавершённый тест по дисциплине «%1» нельзя продолжить: вопросы в банке "
                                        "изменились. Выберите дисциплину, чтобы начать тест заново.")
                             .arg(test.discipline.namedis_ru));
        return false;
    }
    const qint64 limit = qint64(state_.discipline.timer_vop) * state_.discipline.allvop;
    const bool timeUp = limit > 0 && test.elapsedSeconds() >= limit;
    messenger_.information(
        timeUp ? QStringLiteral("Найден незавершённый тест по дисциплине «%1». Время теста истекло: ответы, данные до сбоя, "
                                "будут сохранены.").arg(state_.discipline.namedis_ru)
               : QStringLiteral("Найден незавершённый тест по дисциплине «%1». Тест продолжается с теми же вопросами и "
                                "вашими ответами; прошло %2 с. Время, пока программа была закрыта, не учитывается.")
                     .arg(state_.discipline.namedis_ru)
                     .arg(test.elapsedSeconds()));
    if (test.currentRow > 0 && test.currentRow < state_.testQuestions.rowCount())
        state_.testQuestions.setRecNo(test.currentRow + 1);
    tabs()->setCurrentIndex(0);
    setTestControlsEnabled(true);
    bindTestGrid();
    session()->resumeTest(test);
    return true;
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
        clearPage();
        testTab_->questionGrid->setModel(nullptr);
        setTestControlsEnabled(false);
    }
    state_.student.uid_stud.clear();
    state_.trajectory.uid_traj.clear();
    setWindowTitle(state_.caption);
    if (MediaPlayerWindow *player = player_.ifBuilt(); player && player->isVisible())
        player->close();
    disconnectAction->setEnabled(true);
    connectAction->setEnabled(true);
    aboutAction->setEnabled(true);
}

void MainWindow::chooseDiscipline()
{
    state_.discipline.uid_bank.clear();
    DisciplineChooserDialog chooser(
        state_, connection_, messenger_,
        [this] {
            loadCurrentAttestation();
            loadWorkProcess();
        },
        [this] {
            setTestControlsEnabled(true);
            bindTestGrid();
            session()->startTest();
        },
        this);
    // A discipline whose test is unfinished in the journal goes on instead of a new draw.
    chooser.resumeInstead = [this](const ResultSet &rows, int row) {
        const QString bank = rows.text(row, u"uid_bank");
        for (const JournaledTest &test : session()->journal().unfinished())
            if (test.discipline.uid_bank.compare(bank, Qt::CaseInsensitive) == 0)
                return resumeTest(test, rows, row);
        return false;
    };
    chooser.exec();
}

void MainWindow::bindTestGrid()
{
    GridView *grid = testTab()->questionGrid;
    if (grid->model() != testGridModel_) {
        grid->setModel(testGridModel_);
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &current, const QModelIndex &previous) {
                    runGuarded([&] { session()->questionChanged(current, previous); });
                });
        testModel_->attach(grid->selectionModel());
        grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                              QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    }
    const std::pair<const char *, int> shown[] = {{"rowid", 40}, {"Tema", 160}, {"VashOtv", 100}};
    for (int c = 0; c < testModel_->columnCount(); ++c)
        grid->setColumnHidden(c, true);
    for (const auto &[field, width] : shown) {
        const int c = testModel_->columnOf(QString::fromLatin1(field));
        grid->setColumnHidden(c, false);
        grid->setColumnWidth(c, width);
    }
    if (state_.testQuestions.hasCurrent())
        // An index of the grid's own model: one of the model beneath would leave the keyboard's
        // moves and editing on an index the grid does not know.
        grid->setCurrentIndex(testGridModel_->mapFromSource(
            testModel_->index(state_.testQuestions.recNo() - 1, testModel_->columnOf(u"VashOtv"))));
}

void MainWindow::setTestControlsEnabled(bool enabled)
{
    if (enabled && state_.testQuestions.rowCount() == 0)
        return;
    TestTab *t = testTab();
    for (QWidget *w : {static_cast<QWidget *>(t->previousQuestionButton), static_cast<QWidget *>(t->previousPageButton),
                       static_cast<QWidget *>(t->nextPageButton), static_cast<QWidget *>(t->nextQuestionButton),
                       static_cast<QWidget *>(t->zoomSpin)})
        w->setEnabled(enabled);
    t->chooseDisciplineButton->setEnabled(!enabled);
    disconnectAction->setEnabled(!enabled);
}

void MainWindow::clearPage()
{
    session()->clearPage();
}

void MainWindow::loadCurrentAttestation()
{
    ::loadCurrentAttestation(state_, connection_);
}

void MainWindow::loadWorkProcess()
{
    ::loadWorkProcess(state_, connection_);
}

void MainWindow::loadCurrentSemester(int course)
{
    ::loadCurrentSemester(state_, connection_, course);
}

void MainWindow::signInStudent()
{
    if (state_.attestation.uid_tip_atest.isEmpty()) {
        messenger_.information(QStringLiteral("Не указана текущая аттестация в модуле \"Администратор Квизориум\"."));
        return;
    }
    {
        SignInDialog dialog(state_, connection_, messenger_, this);
        dialog.exec();
    }
    if (state_.student.uid_stud.isEmpty() || state_.trajectory.uid_traj.isEmpty())
        return;
    if (!session()->journal().takeStudent()) {
        messenger_.error(kStudentBusyMessage);
        state_.student.uid_stud.clear();
        return;
    }
    // One login for the student's semester and results.
    MainConnection::Scope scope(connection_);
    loadCurrentSemester(state_.student.num_kurs);
    showPersonalCard(true);
    tabs()->setTabText(1, QStringLiteral("Личные данные - ") + state_.student.fio_ru);
    tabs()->setCurrentIndex(0);
    tabs()->show();
    refreshHistory();
}

void MainWindow::showPersonalCard(bool visible)
{
    if (!visible)
        return;
    personalTab()->card->fill(state_);
    if (!state_.student.nameotdelenie_ru.isEmpty()) {
        const DisplayLanguage language = languageLetter(state_.student.nameotdelenie_ru);
        personalTab()->card->showLanguage(language);
        if (language != DisplayLanguage::None)
            testTab()->specialityCaption->setText(specialityLabel(state_.trajectory, language));
        personalTab()->showLanguage(language);
    }
    personalTab()->showMeasures(measuresFor(state_.countByPoints, state_.countByQuestions));
}

void MainWindow::refreshHistory()
{
    personalTab()->showResults({}); // a list that fails to load stays empty
    personalTab()->showResults(
        connection_.query(Statement::ResultsHistory, {{QStringLiteral("uid_stud"), state_.student.uid_stud},
                                                      {QStringLiteral("uid_semestr"), state_.semester.uid_semestr},
                                                      {QStringLiteral("uid_tip_atest"), state_.attestation.uid_tip_atest}}));
}
