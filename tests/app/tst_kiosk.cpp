// The exam session's client: what the student meets first, windows that close without a
// caption bar, nothing installed or handed over, and nothing left for the next student.

#include "client_fixture.h"
#include "demo_bank.h"
#include "fixture_db.h"
#include "question_pdf.h"

#include "app/personal_tab.h"
#include "app/startup.h"
#include "app/test_tab.h"
#include "app/welcome_notice.h"
#include "media/media_player_window.h"
#include "exam/exam_engine.h"
#include "student/personal_card.h"
#include "ui/keyboard_layout.h"
#include "ui/message_box.h"
#include "ui/result_set_model.h"
#include "update/about_window.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QLabel>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <QTest>
#include <QToolButton>

#include <csignal>
#include <unistd.h>

namespace {
const QRectF kDocument(100, 450, 120, 24);
}

class TestKiosk : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDb> f;
    std::unique_ptr<ClientFixture> client;
    QString bank;

    MainWindow &window() { return client->window; }
    QWidget *welcome() { return window().findChild<QWidget *>(QStringLiteral("welcomeNotice")); }

    void signIn() { client->signIn({QStringLiteral("1234567"), QStringLiteral("Иванов")}); }

    void clickDocumentZone()
    {
        const QPoint centre =
            (kDocument.center() * 2 * view::find<QSpinBox>(client->window, "zoomSpin")->value() / 150.0).toPoint();
        view::page(window()).hoverAt(centre);
        view::page(window()).pressAt(centre);
        QVERIFY(client->settle());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The layouts and the switch key the exam session gives its compositor.
        qputenv("XKB_DEFAULT_LAYOUT", "us,ru,kz");
        qputenv("XKB_DEFAULT_OPTIONS", "grp:alt_shift_toggle");
    }

    void init()
    {
        client.reset(); // before the folder it keeps files in
        f = std::make_unique<FixtureDb>();
        bank = addBankForToday(*f, 1);
        PdfPage page;
        page.paragraphs << QStringLiteral("Прочитайте справку");
        page.extraZones = {{kDocument, QStringLiteral("справка.txt"), true}};
        f->insert("LocalTable_DocumentPart", {{"uid_bank", bank},
                                              {"uid_vop", guid(8001)},
                                              {"idvop", 1},
                                              {"Tema", QStringLiteral("Тема")},
                                              {"PravOtv", QStringLiteral("A")},
                                              {"typeshab", 100},
                                              {"Ball", 1},
                                              {"PDFStream", buildQuestionPdf({page})}});
        f->insert("LocalTable_MediaPart", {{"uid_bank", bank},
                                           {"mediafilename", QStringLiteral("справка.txt")},
                                           {"mediadata", QByteArray("Справка")}});
        addOneGradeScale(*f);
        QVERIFY(QDir(f->folder()).mkdir(QStringLiteral("Temp")));
        QCOMPARE(writeSqliteCredentials(f->folder(), QStringLiteral("fixture.sqlite")), QString());
        client = std::make_unique<ClientFixture>(f->folder(), buildFileVersion(), false, DatabaseFactory{}, true);
        QVERIFY(client->installRecordingViewer());
        window().resize(1200, 900);
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }

    void cleanup()
    {
        if (const qint64 viewer = client ? client->recordedViewerPid() : 0; viewer > 0)
            ::kill(pid_t(viewer), SIGKILL);
    }

    // Whoever sits down reads, in each language of the college, what to press; it goes once
    // somebody is signed in.
    void theFirstScreenSaysWhatToPress()
    {
        QVERIFY(welcome() && welcome()->isVisible());
        const QString text = welcomeText();
        for (const char *says : {"Чтобы начать экзамен, нажмите Ctrl+L", "Емтиханды бастау үшін Ctrl+L басыңыз",
                                 "To begin the exam, press Ctrl+L"})
            QVERIFY2(text.contains(QString::fromUtf8(says)), says);
        QCOMPARE(view::action(window(), "connectAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        signIn();
        QVERIFY(window().engine().signedIn());
        QVERIFY(!welcome()->isVisible());
        QVERIFY(view::tabs(window())->isVisible());
    }

    // The session ends when the client does; that is offered only while nobody is signed in.
    void theSessionEndsOnlyWithNobodySignedIn()
    {
        QAction *end = view::action(window(), "endSessionAction");
        QVERIFY(end && end->isEnabled());
        signIn();
        QVERIFY(!end->isEnabled());
        view::action(window(), "disconnectAction")->trigger();
        QVERIFY(end->isEnabled());
        end->trigger();
        QVERIFY(!window().isVisible());
    }

    // The summary read, the client signs the student out by itself: the next one meets the first
    // screen, with nothing of the card or the history left in the window.
    void aStoredResultLeavesNothingForTheNextStudent()
    {
        signIn();
        QCOMPARE(view::find<PersonalCard>(window(), "card")->value(QStringLiteral("iks")), QStringLiteral("1234567"));
        client->startDiscipline(0);
        QVERIFY(window().engine().testRunning());
        client->recorded.answers = {true};
        QTest::mouseClick(view::find<QPushButton>(window(), "finishButton"), Qt::LeftButton);
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
        QVERIFY2(client->recorded.shown.last().startsWith(QStringLiteral("i:")),
                 qPrintable(client->recorded.shown.join(u'\n')));
        QTRY_VERIFY(!window().engine().signedIn());
        QVERIFY(!view::tabs(window())->isVisible());
        QVERIFY(welcome()->isVisible());
        QVERIFY(view::action(window(), "connectAction")->isEnabled());
        QCOMPARE(view::find<ResultSetModel>(window(), "historyModel")->rowCount(), 0);
        for (const CardRow &row : cardRows())
            QVERIFY2(view::find<PersonalCard>(window(), "card")->value(row.name).isEmpty(), qPrintable(row.name));
    }

    // The viewer covers the whole screen and is told so; once it ends, the test is in front again.
    void theViewerIsTheExamSessionsAndGivesTheTestBack()
    {
        signIn();
        client->startDiscipline(0);
        clickDocumentZone();
        QTRY_VERIFY_WITH_TIMEOUT(!client->recordedViewerArguments().isEmpty(), 5000);
        const QStringList args = client->recordedViewerArguments();
        QCOMPARE(args.size(), 3);
        QCOMPARE(args.at(0), QStringLiteral("2"));
        QCOMPARE(args.at(1), QStringLiteral("--kiosk"));
        QVERIFY(args.at(2).endsWith(QStringLiteral("справка.txt")));
        QTRY_VERIFY(client->recordedViewerPid() > 0);

        auto *other = new QWidget;
        other->setAttribute(Qt::WA_DeleteOnClose);
        other->show();
        other->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), other);
        ::kill(pid_t(client->recordedViewerPid()), SIGTERM);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &window(), 5000);
        other->close();
    }

    // No caption bar: the player closes by its own button and by Escape.
    void thePlayerClosesWithoutACaptionBar_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("its button") << false;
        QTest::newRow("Escape") << true;
    }

    void thePlayerClosesWithoutACaptionBar()
    {
        QFETCH(bool, escape);
        // The exam session's player, as its window makes it.
        MediaPlayerWindow made({QStringLiteral("--aout=dummy"), QStringLiteral("--vout=dummy")}, &window(), true);
        MediaPlayerWindow *player = &made;
        QVERIFY(player->closeButton);
        player->show();
        QVERIFY(QTest::qWaitForWindowExposed(player));
        QVERIFY(player->closeButton->isVisible());
        if (escape)
            QTest::keyClick(player, Qt::Key_Escape);
        else
            QTest::mouseClick(player->closeButton, Qt::LeftButton);
        QVERIFY(!player->isVisible());
    }

    // The session's compositor keeps a window at the size it was made with: each message box's
    // window is made at the size it shows, with the whole text.
    void messageBoxesAreMadeAtTheirSize()
    {
        struct Made : QObject
        {
            QSize size;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::PlatformSurface && watched->isWindowType() &&
                    static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
                        QPlatformSurfaceEvent::SurfaceCreated)
                    size = static_cast<QWindow *>(watched)->size();
                return false;
            }
        } made;
        qApp->installEventFilter(&made);
        QSize shown;
        QTimer::singleShot(0, this, [&] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            shown = box->size();
            QTest::keyClick(box, Qt::Key_Return);
        });
        MessageBox(QStringLiteral("Квизориум"))
            .confirm(QStringLiteral("Завершить тест досрочно.\nБез ответа осталось "
                                    "вопросов: 10."));
        qApp->removeEventFilter(&made);
        QVERIFY(shown.width() > 200);
        QCOMPARE(made.size, shown);
    }

    void theAboutWindowInstallsNothing()
    {
        bool seen = false;
        client->onModal<AboutWindow>([&](AboutWindow &about) {
            seen = true;
            about.reject();
            QVERIFY(!about.updateButton->isEnabled());
            about.installUpdate();
            QVERIFY(!about.updateButton->isEnabled());
        });
        view::action(window(), "aboutAction")->trigger();
        QVERIFY(seen);
        QCOMPARE(client->recorded.shown, QStringList());
    }

    // Beside the answer cell: the layout typed in, as the keyboard reports it, and the switch key.
    void theKeyboardLayoutIsShown()
    {
        signIn();
        QLabel *label = view::find<QLabel>(window(), "keyboardLayoutLabel");
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("Раскладка клавиатуры: <b>EN</b> (Alt+Shift)"));
        KeyboardLayoutWatch *watch = view::find<KeyboardLayoutWatch>(window(), "keyboardLayout");
        watch->noteX11State(1u << 13 | 0x1); // Shift held, second group
        QCOMPARE(label->text(), QStringLiteral("Раскладка клавиатуры: <b>RU</b> (Alt+Shift)"));
        watch->noteX11State(2u << 13);
        QCOMPARE(label->text(), QStringLiteral("Раскладка клавиатуры: <b>KZ</b> (Alt+Shift)"));
        watch->noteX11State(3u << 13); // a fourth group the session does not have
        QCOMPARE(watch->current(), QStringLiteral("KZ"));
        watch->noteX11State(0);
        QCOMPARE(watch->current(), QStringLiteral("EN"));
    }

    void layoutNames_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("shown");
        QTest::newRow("us") << QStringLiteral("us") << QStringLiteral("EN");
        QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("RU");
        QTest::newRow("kz") << QStringLiteral("kz") << QStringLiteral("KZ");
        QTest::newRow("with a variant") << QStringLiteral("kz(ruskaz)") << QStringLiteral("KZ");
    }

    void layoutNames()
    {
        QFETCH(QString, layout);
        QFETCH(QString, shown);
        QCOMPARE(KeyboardLayoutWatch::shortName(layout), shown);
    }

    // A desktop that names no layouts shows no mark.
    void noLayoutsNoMark()
    {
        qunsetenv("XKB_DEFAULT_LAYOUT");
        TestTab tab;
        tab.show();
        QVERIFY(!view::find<QLabel>(tab, "keyboardLayoutLabel")->isVisible());
        qputenv("XKB_DEFAULT_LAYOUT", "us,ru,kz");
    }

    // The refusal comes before the toolkit starts: nothing from the folder the variable names is
    // loaded, and the log says why the session did not start.
    void theRefusalLoadsNothingOfThem()
    {
        QTemporaryDir plugins;
        const QString contexts = plugins.filePath(QStringLiteral("platforminputcontexts"));
        QVERIFY(QDir().mkpath(contexts));
        const QString system = QStringLiteral(
            "/usr/lib/x86_64-linux-gnu/qt6/plugins/platforminputcontexts/libcomposeplatforminputcontextplugin.so");
        if (!QFile::exists(system))
            QSKIP("Qt's compose input plugin is not where Debian puts it");
        QVERIFY(QFile::copy(system, contexts + QStringLiteral("/libplanted.so")));
        QProcess started;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_PLUGIN_PATH"), plugins.path());
        environment.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        started.setProcessEnvironment(environment);
        started.setProcessChannelMode(QProcess::MergedChannels);
        started.start(QStringLiteral(QUIZ_CLIENT_PATH), {QStringLiteral("--kiosk")});
        QVERIFY(started.waitForStarted());
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += started.readAll()).contains("refused to start"), 20000);
        started.kill();
        started.waitForFinished();
        said += started.readAll();
        QVERIFY2(said.contains("QT_PLUGIN_PATH"), said.constData());
        QVERIFY2(!said.contains(plugins.path().toUtf8()), said.constData());
    }

    void foreignLibrariesStopTheExamSession_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a preload") << QStringLiteral("LD_PRELOAD") << true;
        QTest::newRow("an audit library") << QStringLiteral("LD_AUDIT") << true;
        QTest::newRow("a library folder") << QStringLiteral("LD_LIBRARY_PATH") << true;
        QTest::newRow("a plugin folder") << QStringLiteral("QT_PLUGIN_PATH") << true;
        QTest::newRow("a platform plugin folder") << QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH") << true;
        QTest::newRow("the player's plugins") << QStringLiteral("VLC_PLUGIN_PATH") << true;
        QTest::newRow("another ODBC driver") << QStringLiteral("ODBCSYSINI") << true;
        QTest::newRow("another driver list") << QStringLiteral("ODBCINSTINI") << true;
        QTest::newRow("FreeTDS's settings") << QStringLiteral("FREETDSCONF") << true;
        QTest::newRow("FreeTDS's wire dump") << QStringLiteral("TDSDUMP") << true;
        QTest::newRow("character-set modules") << QStringLiteral("GCONV_PATH") << true;
        QTest::newRow("graphics drivers") << QStringLiteral("LIBGL_DRIVERS_PATH") << true;
        QTest::newRow("a linker's folder") << QStringLiteral("LIBRARY_PATH") << false;
        QTest::newRow("accessibility") << QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") << false;
        QTest::newRow("nothing foreign") << QStringLiteral("LANG") << false;
    }

    void foreignLibrariesStopTheExamSession()
    {
        QFETCH(QString, variable);
        QFETCH(bool, refused);
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/exam"));
        QCOMPARE(kioskForeignVariables(environment), QStringList());
        environment.insert(variable, QStringLiteral("/tmp/slow-clock.so"));
        const QStringList foreign = kioskForeignVariables(environment);
        QCOMPARE(foreign, refused ? QStringList{variable} : QStringList());
        if (refused)
            QVERIFY(kioskEnvironmentRefusal(foreign).contains(variable));
    }
};

QTEST_MAIN(TestKiosk)
#include "tst_kiosk.moc"
