#include "main_window.h"

#include "kart_tab.h"
#include "question_grid_model.h"
#include "app/records/temp_test_model.h"
#include "assembly/discipline_chooser_dialog.h"
#include "student/sign_in_dialog.h"
#include "student/student_context.h"
#include "test_tab.h"
#include "ui/action_guard.h"
#include "ui/grid_view.h"
#include "ui/message_box.h"
#include "ui/result_set_model.h"
#include "wheel_router.h"

#include "data/options_window.h"
#include "media/media_player_window.h"
#include "session/page_view.h"
#include "update/about_window.h"

#include "build_config.h"
#include "session/session_controller.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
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
    s.programFolder = state.cExePath;
    s.restart = [] {
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
        QCoreApplication::quit();
    };
    return s;
}

const QString kStatusHint = QStringLiteral("Статус подключения@Имя сервера:@База данных:@Имя входа:");
const QString kStatusHintConnected = QStringLiteral(
    "Статус подключения@Имя сервера: закрыто в целях безопасности@База данных: закрыто в целях безопасности@"
    "Имя входа: закрыто в целях безопасности");

} // namespace

TFormMainStudentZORAX_WEB::TFormMainStudentZORAX_WEB(SessionState &state, Messenger &messenger,
                                                     DatabaseFactory mainFactory, DatabaseFactory testFactory,
                                                     QStringList mediaOptions, const UpdateSettings *updates,
                                                     QWidget *parent)
    : QMainWindow(parent), state_(state), messenger_(messenger), connection_(state, messenger, std::move(mainFactory))
{
    setObjectName(QStringLiteral("FormMainStudentZORAX_WEB"));
    setWindowTitle(state_.cMainCaption);
    setMinimumSize(800, 600);
    buildToolBar();

    oPageControlMain = new QTabWidget(this);
    oPageControlMain->setObjectName(QStringLiteral("oPageControlMain"));
    oTabSheetTest = new TestTab;
    oTabSheetKart = new KartTab;
    oPageControlMain->addTab(oTabSheetTest, QStringLiteral("Тестовые задания"));
    oPageControlMain->addTab(oTabSheetKart, QStringLiteral("Личные данные"));
    oPageControlMain->hide();
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("oCentral"));
    setCentralWidget(central);
    oPageControlMain->setParent(central);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(oPageControlMain);

    // Until the first sign-in the counts are hidden and the percentages and grades shown.
    wheelRouter_ = new WheelRouter(oTabSheetTest->oScrollBoxPDF, this);
    qApp->installEventFilter(wheelRouter_);

    testModel_ = new TempTestModel(state_.oVT_TempTest, this);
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
    connect(oTabSheetTest->oSkinButtonNewDis, &QPushButton::clicked, this, guarded([this] { oSkinButtonNewDisClick(); }));

    FormOptionStudentZORAX_WEB = new TFormOptionStudentZORAX_WEB(state_, messenger_, std::move(testFactory), this);
    FormMediaPlayer_WEB = new TFormMediaPlayer_WEB(std::move(mediaOptions), this);
    FormAbout_WEB = new TFormAbout_WEB(state_.oFileVersion, messenger_, updates ? *updates : buildUpdateSettings(state_), this);
    buildSession();
    state_.oVT_TempTest.open();
    state_.oLinkPDFImage.clear();
    EmptyImagePDF();
}

TFormMainStudentZORAX_WEB::~TFormMainStudentZORAX_WEB()
{
    qApp->removeEventFilter(wheelRouter_);
}

void TFormMainStudentZORAX_WEB::buildSession()
{
    TestTab *t = oTabSheetTest;
    SessionHooks hooks;
    hooks.enableMainMenu = [this](bool on) { EnableMainMenu(on); };
    hooks.bindGrid = [this] { bindTestGrid(); };
    hooks.unbindGrid = [t] { t->oViewTest->setModel(nullptr); };
    hooks.gridBound = [this, t] { return t->oViewTest->model() == testGridModel_; };
    hooks.refreshHistory = [this] { RefreshTempRes(); };
    session_ = new SessionController(state_, connection_, messenger_, *FormMediaPlayer_WEB,
                                     {t->oViewTest, t->oScrollBoxPDF, t->oSkinStdLabelCurrentPage, t->oSkinStdLabelEndPage,
                                      t->oSpinEditZoom, t->oTextEdit_TimerTest},
                                     std::move(hooks), this);
    SessionController *s = session_;
    connect(t->oSkinButtonNext, &QPushButton::clicked, this, guarded([s] { s->oSkinButtonNextClick(); }));
    connect(t->oSkinButtonPrev, &QPushButton::clicked, this, guarded([s] { s->oSkinButtonPrevClick(); }));
    connect(t->oSkinButtonNextPage, &QPushButton::clicked, this, guarded([s] { s->oSkinButtonNextPageClick(); }));
    connect(t->oSkinButtonPrevPage, &QPushButton::clicked, this, guarded([s] { s->oSkinButtonPrevPageClick(); }));
    connect(t->oSkinButtonCancelTest, &QPushButton::clicked, this, guarded([s] { s->oSkinButtonCancelTestClick(); }));
    connect(t->oSpinEditZoom, &QSpinBox::valueChanged, this, [s](int v) { runGuarded([s, v] { s->oSpinEditZoomPropertiesChange(v); }); });
    connect(t->oImagePDFPage, &PageImage::pointerMoved, this, [s](QPoint p) { s->oImagePDFPageMouseMove(p); });
    connect(t->oImagePDFPage, &PageImage::pointerPressed, this,
            [s](QPoint p) { runGuarded([s, p] { s->oImagePDFPageMouseDown(p); }); });
    const int answer = testModel_->columnOf(u"VashOtv");
    testGridModel_->answerColumn = answer;
    // Typed answers go into the answer cell of a template-200 question only.
    testModel_->setEditable([answer](const TTempTestRow &row, int column) { return column == answer && row.typeshab == 200; });
}

void TFormMainStudentZORAX_WEB::closeEvent(QCloseEvent *event)
{
    bool close = true;
    runGuarded([&] { close = session_->confirmClose(); });
    if (close)
        event->accept();
    else
        event->ignore();
}

void TFormMainStudentZORAX_WEB::buildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("Подключение"));
    bar->setObjectName(QStringLiteral("oBusinessSkinFormMainQuickButtons"));
    bar->setMovable(false);
    bar->setIconSize(QSize(16, 16));
    const auto add = [&](const char *name, QStyle::StandardPixmap icon, const QString &hint) {
        QAction *a = bar->addAction(style()->standardIcon(icon), hint);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hintText(hint));
        return a;
    };
    oQuickButtonConnect = add("oQuickButtonConnect", QStyle::SP_DialogApplyButton, QStringLiteral("Подключиться к SQL серверу"));
    oQuickButtonDisconnect = add("oQuickButtonDisconnect", QStyle::SP_BrowserStop, QStringLiteral("Отключиться от SQL сервера"));
    oQuickButtonOptions = add("oQuickButtonOptions", QStyle::SP_FileDialogDetailedView, QStringLiteral("Настройки подключения"));
    oQuickButtonStatus = add("oQuickButtonStatus", QStyle::SP_MessageBoxWarning, kStatusHint);
    oQuickButtonStatus->setVisible(false);
    oQuickButtonAbout = add("oQuickButtonAbout", QStyle::SP_MessageBoxInformation, QStringLiteral("О программе"));

    connect(oQuickButtonConnect, &QAction::triggered, this, guarded([this] { oBusinessSkinFormMainQuickButtons0Click(); }));
    connect(oQuickButtonDisconnect, &QAction::triggered, this, guarded([this] { oBusinessSkinFormMainQuickButtons1Click(); }));
    connect(oQuickButtonOptions, &QAction::triggered, this, guarded([this] { FormOptionStudentZORAX_WEB->exec(); }));
    connect(oQuickButtonAbout, &QAction::triggered, this, guarded([this] { FormAbout_WEB->exec(); }));
}

void TFormMainStudentZORAX_WEB::oBusinessSkinFormMainQuickButtons0Click()
{
    state_.oCheckSQL = {};
    if (!loadCredentials(state_, messenger_))
        return;
    connection_.connect();
    if (state_.oCheckSQL.nSQLError != 0)
        return;
    oQuickButtonConnect->setEnabled(false);
    oQuickButtonAbout->setEnabled(false);
    GetCurrentAtest();
    GetWorkProcess();
    oQuickButtonStatus->setToolTip(hintText(kStatusHintConnected));
    state_.oStudentData.uid_stud.clear();
    RunKartStud();
    if (state_.isSignedIn())
        RefreshTempRes();
    else
        oBusinessSkinFormMainQuickButtons1Click();
}

void TFormMainStudentZORAX_WEB::oBusinessSkinFormMainQuickButtons1Click()
{
    state_.oStudentData.uid_stud.clear();
    state_.oTrajData.uid_traj.clear();
    session_->stopTimer();
    oTabSheetTest->oTextEdit_TimerTest->setText(QStringLiteral("отключен"));
    setWindowTitle(state_.cMainCaption);
    oPageControlMain->setTabText(1, QStringLiteral("Личные данные"));
    oPageControlMain->hide();
    oTabSheetTest->oSkinStdLabelNameSpec->clear();
    EmptyImagePDF();
    if (FormMediaPlayer_WEB->isVisible())
        FormMediaPlayer_WEB->close();
    oTabSheetTest->oViewTest->setModel(nullptr);
    EnableMainMenu(false);
    oQuickButtonConnect->setEnabled(true);
    oQuickButtonAbout->setEnabled(true);
}

void TFormMainStudentZORAX_WEB::oSkinButtonNewDisClick()
{
    state_.oDisData.uid_bank.clear();
    TFormLocalNewTest_WEB chooser(
        state_, connection_, messenger_,
        [this] {
            GetCurrentAtest();
            GetWorkProcess();
        },
        [this] {
            EnableMainMenu(true);
            bindTestGrid();
        },
        this);
    chooser.exec();
}

void TFormMainStudentZORAX_WEB::bindTestGrid()
{
    GridView *grid = oTabSheetTest->oViewTest;
    if (grid->model() != testGridModel_) {
        grid->setModel(testGridModel_);
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &current, const QModelIndex &previous) {
                    runGuarded([&] { session_->oViewTestFocusedRecordChanged(current, previous); });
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
    if (state_.oVT_TempTest.hasCurrent())
        grid->setCurrentIndex(testModel_->index(state_.oVT_TempTest.recNo() - 1, testModel_->columnOf(u"VashOtv")));
}

void TFormMainStudentZORAX_WEB::EnableMainMenu(bool lEnabled)
{
    if (lEnabled && state_.oVT_TempTest.rowCount() == 0)
        return;
    TestTab *t = oTabSheetTest;
    for (QWidget *w : {static_cast<QWidget *>(t->oSkinButtonPrev), static_cast<QWidget *>(t->oSkinButtonPrevPage),
                       static_cast<QWidget *>(t->oSkinButtonNextPage), static_cast<QWidget *>(t->oSkinButtonNext),
                       static_cast<QWidget *>(t->oSpinEditZoom)})
        w->setEnabled(lEnabled);
    t->oSkinButtonNewDis->setEnabled(!lEnabled);
    oQuickButtonDisconnect->setEnabled(!lEnabled);
    if (lEnabled) {
        state_.nTimerVop = state_.oDisData.timer_vop;
        session_->StartTimerTest();
    }
}

void TFormMainStudentZORAX_WEB::EmptyImagePDF()
{
    session_->EmptyImagePDF();
}

void TFormMainStudentZORAX_WEB::GetCurrentAtest()
{
    ::GetCurrentAtest(state_, connection_);
}

void TFormMainStudentZORAX_WEB::GetWorkProcess()
{
    ::GetWorkProcess(state_, connection_);
}

void TFormMainStudentZORAX_WEB::GetCurrentSemestr(int nNum_kurs)
{
    ::GetCurrentSemestr(state_, connection_, nNum_kurs);
}

void TFormMainStudentZORAX_WEB::RunKartStud()
{
    if (state_.oCurrentTypeAtest.uid_tip_atest.isEmpty()) {
        messenger_.information(QStringLiteral("Не указана текущая аттестация в модуле \"Администратор Квизориум\"."));
        return;
    }
    {
        TFormLocalKartStudentZORAX_WEB dialog(state_, connection_, messenger_, this);
        dialog.exec();
    }
    if (state_.oStudentData.uid_stud.isEmpty() || state_.oTrajData.uid_traj.isEmpty())
        return;
    GetCurrentSemestr(state_.oStudentData.num_kurs);
    SetKartData(true);
    oPageControlMain->setTabText(1, QStringLiteral("Личные данные - ") + state_.oStudentData.fio_ru);
    oPageControlMain->setCurrentIndex(0);
    oPageControlMain->show();
}

void TFormMainStudentZORAX_WEB::SetKartData(bool lVisible)
{
    if (!lVisible)
        return;
    oTabSheetKart->oVG_Kart->fill(state_);
    if (!state_.oStudentData.nameotdelenie_ru.isEmpty()) {
        const DisplayLanguage language = languageLetter(state_.oStudentData.nameotdelenie_ru);
        oTabSheetKart->oVG_Kart->showLanguage(language);
        if (language != DisplayLanguage::None)
            oTabSheetTest->oSkinStdLabelNameSpec->setText(specialityLabel(state_.oTrajData, language));
        oTabSheetKart->showLanguage(language);
    }
    oTabSheetKart->showMeasures(measuresFor(state_.lCountOnBall, state_.lCountOnVop));
}

void TFormMainStudentZORAX_WEB::RefreshTempRes()
{
    oTabSheetKart->showResults({}); // a list that fails to load stays empty
    oTabSheetKart->showResults(
        connection_.query(Statement::oQuery_TempRes, {{QStringLiteral("uid_stud"), state_.oStudentData.uid_stud},
                                                      {QStringLiteral("uid_semestr"), state_.oCurrentSemestr.uid_semestr},
                                                      {QStringLiteral("uid_tip_atest"), state_.oCurrentTypeAtest.uid_tip_atest}}));
}
