// The main window driven as a user would: connect, sign in, see the card, disconnect.

#include "client_fixture.h"
#include "fixture_db.h"

#include "app/personal_tab.h"
#include "app/main_window.h"
#include "app/connection_options_window.h"
#include "media/media_player_window.h"
#include "update/about_window.h"
#include "app/startup.h"
#include "app/test_tab.h"
#include "session/page_view.h"
#include "exam/exam_engine.h"
#include "assembly/discipline_chooser_dialog.h"
#include "data/credentials_file.h"
#include "student/sign_in_dialog.h"
#include "ui/grid_view.h"
#include "ui/message_box.h"
#include "ui/result_set_model.h"
#include "results/detail_model.h"

#include <set>

#include <QAccessible>
#include <QAction>
#include <QToolBar>
#include <QDate>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QWheelEvent>
#include <QFileInfo>
#include <QTabWidget>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDb> f;
    // Declared after f because members are destroyed in reverse order: the window has to go before
    // the database and folder it works on.
    std::unique_ptr<ClientFixture> client;

    void writeCert(const QString &database) { QCOMPARE(writeSqliteCredentials(f->folder(), database), QString()); }

    // This number and surname belong to the student of the mini institution; the number comes back
    // on the card as iks.
    void connectAndSignIn() { client->signIn({QStringLiteral("1234567"), QStringLiteral("Иванов")}); }

    bool columnShown(const char *name) const
    {
        const int c = view::find<ResultSetModel>(client->window, "historyModel")->columnOf(QString::fromLatin1(name));
        return c >= 0 && !view::find<GridView>(client->window, "historyGrid")->isColumnHidden(c);
    }

    // The history read again; false when it could not be.
    bool refreshHistory()
    {
        QSignalSpy read(&client->engine(), &ExamEngine::historyRead);
        QSignalSpy failed(&client->engine(), &ExamEngine::notice);
        client->engine().refreshHistory();
        QElapsedTimer waited;
        waited.start();
        while (read.isEmpty() && waited.elapsed() < 30000)
            QTest::qWait(5);
        return !read.isEmpty() && failed.isEmpty();
    }

    void verifyIdle()
    {
        QVERIFY(view::action(client->window, "connectAction")->isEnabled());
        QVERIFY(view::action(client->window, "disconnectAction")->isEnabled());
        QVERIFY(view::action(client->window, "optionsAction")->isEnabled());
        QVERIFY(view::action(client->window, "aboutAction")->isEnabled());
        QVERIFY(!view::action(client->window, "statusAction")->isVisible());
        QCOMPARE(client->window.windowTitle(), client->setup.caption);
        if (!view::tabs(client->window)) // before the first sign-in nothing shows of a student
            return;
        QVERIFY(view::tabs(client->window)->isHidden());
        QCOMPARE(view::tabs(client->window)->tabText(1), QStringLiteral("Личные данные"));
        QVERIFY(view::find<QLabel>(client->window, "specialityCaption")->text().isEmpty());
        QCOMPARE(view::find<QLineEdit>(client->window, "timerField")->text(), QStringLiteral("отключен"));
        QVERIFY(!view::find<QPushButton>(client->window, "nextQuestionButton")->isEnabled());
        QVERIFY(!view::find<QSpinBox>(client->window, "zoomSpin")->isEnabled());
        QVERIFY(view::find<QPushButton>(client->window, "chooseDisciplineButton")->isEnabled());
        QCOMPARE(view::find<PageImage>(client->window, "pageImage")->size(), QSize(794, 1122));
    }

private Q_SLOTS:

    // Qt Test calls this before every test slot and again for every data row, so what one case
    // changes in the database or the credentials file does not reach the next.
    void init()
    {
        client.reset(); // before the folder it keeps files in
        f = std::make_unique<FixtureDb>();
        fillMiniInstitution(*f);
        addBank(*f, {});
        writeCert(QStringLiteral("fixture.sqlite"));
        client = std::make_unique<ClientFixture>(f->folder(), fileVersion(6, 4, 1, 1));
        client->window.show();
    }

    void startsIdle()
    {
        // Only the tool bar shows at start: what is hidden is made when first needed.
        QVERIFY(!client->window.findChild<QTabWidget *>());
        QVERIFY(!client->window.findChild<TestTab *>());
        QVERIFY(!client->window.findChild<ConnectionOptionsWindow *>());
        QVERIFY(!client->window.findChild<MediaPlayerWindow *>());
        QVERIFY(!client->window.findChild<AboutWindow *>());
        // Every button's icon is the program's own, whatever the desktop's theme.
        for (QAction *a :
             {view::action(client->window, "connectAction"), view::action(client->window, "disconnectAction"),
              view::action(client->window, "optionsAction"), view::action(client->window, "statusAction"),
              view::action(client->window, "aboutAction")})
            QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
        TestTab tab;
        for (QPushButton *b : tab.findChildren<QPushButton *>())
            QVERIFY2(!b->icon().isNull() || !b->text().isEmpty(), qPrintable(b->objectName()));
        MediaPlayerWindow player({QStringLiteral("--aout=dummy"), QStringLiteral("--vout=dummy")}, nullptr, false);
        for (QToolButton *b : player.findChildren<QToolButton *>())
            QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
        client->window.close(); // no test was started: nothing to confirm
        QVERIFY(client->recorded.shown.isEmpty());
        client->window.show();
        QCOMPARE(client->window.windowTitle(), QStringLiteral("Квизориум - студент 6.4.1.1"));
        QCOMPARE(client->setup.tempFolder, client->setup.programFolder + QStringLiteral("Temp/"));
        QVERIFY(!QFileInfo::exists(client->setup.tempFolder)); // not created
        QVERIFY(client->window.minimumSize() == QSize(800, 600));
        QCOMPARE(view::action(client->window, "connectAction")->toolTip(),
                 QStringLiteral("Подключиться к SQL серверу"));
        QCOMPARE(view::action(client->window, "statusAction")->toolTip(),
                 QStringLiteral("Статус подключения\nИмя сервера:\nБаза данных:\nИмя входа:"));
        // A screen reader says the hint as it reads.
        QWidget *statusButton = client->window.findChild<QToolBar *>(QStringLiteral("connectionToolBar"))
                                    ->widgetForAction(view::action(client->window, "statusAction"));
        QCOMPARE(QAccessible::queryAccessibleInterface(statusButton)->text(QAccessible::Name),
                 view::action(client->window, "statusAction")->toolTip());
        connectAndSignIn(); // the tabs come with the first sign-in, idle again after the sign-out
        view::action(client->window, "disconnectAction")->trigger();
        QCOMPARE(view::tabs(client->window)->tabText(0), QStringLiteral("Тестовые задания"));
        verifyIdle();
        PersonalTab personal; // its columns before any sign-in chose its measures
        QVERIFY(
            !view::find<GridView>(personal, "historyGrid")
                 ->isColumnHidden(view::find<ResultSetModel>(personal, "historyModel")->columnOf(u"history_procentv")));
        QVERIFY(view::find<GridView>(personal, "historyGrid")
                    ->isColumnHidden(view::find<ResultSetModel>(personal, "historyModel")->columnOf(u"history_sb")));
    }

    // Tool-bar buttons take no focus: the sign-in has a key of its own.
    void signInFromTheKeyboard()
    {
        client->window.show();
        client->window.activateWindow();
        // A shortcut is matched only in an active window, so the key press has to wait until the
        // window system has activated this one.
        QVERIFY(QTest::qWaitForWindowActive(&client->window));
        bool opened = false;
        // Set up before the key is pressed, because the dialog opens in answer to it and has to be
        // closed by this handler. Rejecting it ends the case without a sign-in.
        client->onModal<SignInDialog>([&opened](SignInDialog &dialog) {
            opened = true;
            dialog.reject();
        });
        QTest::keyClick(&client->window, Qt::Key_L, Qt::ControlModifier);
        QTRY_VERIFY(opened);
    }

    void connectFailures_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message"); // %1: the credentials file
        QTest::newRow("missing file") << QStringLiteral("none") << QStringLiteral("e:Отсутсвует файл \n%1");
        QTest::newRow("damaged file") << QStringLiteral("damaged") << QStringLiteral("e:Файл %1 поврежден.");
        QTest::newRow("unreachable database")
            << QStringLiteral("nodb") << QStringLiteral("e:Файл базы данных не найден. Обратитесь к оператору.\n14: ");
    }

    void connectFailures()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        const QString cert = f->folder() + QStringLiteral("Student.cert");
        if (setup == u"none")
            QFile::remove(cert);
        else if (setup == u"damaged")
            QFile(cert).resize(10);
        else
            writeCert(QStringLiteral("elsewhere.sqlite"));
        view::action(client->window, "connectAction")->trigger();
        QVERIFY(client->settle());
        QCOMPARE(client->recorded.shown.size(), 1);
        QVERIFY2(client->recorded.shown.first().startsWith(message.replace(QStringLiteral("%1"), cert)),
                 qPrintable(client->recorded.shown.first()));
        verifyIdle();
        int code = -1;
        client->window.engine().database().submit(
            &client->window, [](MainConnection &c) { return c.lastError().code; }, [&](int read) { code = read; });
        QTRY_VERIFY(code != -1);
        QCOMPARE(code, setup == u"nodb" ? 14 : 0);
    }

    void connectSignInAndDisconnect()
    {
        f->insert("LocalTable_Res", {{"uid_stud", mini::student},
                                     {"uid_bank", guid(1001)},
                                     {"uid_dis", guid(2001)},
                                     {"uid_semestr", mini::semester},
                                     {"uid_tip_atest", mini::attestation},
                                     {"ocenkab", QStringLiteral("хорошо")}});
        connectAndSignIn();
        QVERIFY(client->recorded.shown.isEmpty());
        QVERIFY(!view::action(client->window, "connectAction")->isEnabled());
        QVERIFY(!view::action(client->window, "aboutAction")->isEnabled());
        QVERIFY(view::action(client->window, "disconnectAction")->isEnabled());
        QVERIFY(view::action(client->window, "statusAction")
                    ->toolTip()
                    .contains(QStringLiteral("Имя сервера: закрыто в целях безопасности")));
        QVERIFY(!view::tabs(client->window)->isHidden());
        QCOMPARE(view::tabs(client->window)->currentIndex(), 0);
        QCOMPARE(view::tabs(client->window)->tabText(1), QStringLiteral("Личные данные - Иванов Пётр Сергеевич"));
        QCOMPARE(client->engine().context().attestation.uid_tip_atest, mini::attestation);
        QCOMPARE(client->engine().context().work.secondsPerQuestion, 60);
        QCOMPARE(client->engine().context().semester.term, 1);
        PersonalCard *card = view::find<PersonalCard>(client->window, "card");
        QCOMPARE(card->value(QStringLiteral("iks")), QStringLiteral("1234567"));
        QCOMPARE(card->value(QStringLiteral("speciality_ru")), QStringLiteral("0518000 - Информатика"));
        QCOMPARE(card->value(QStringLiteral("course")), QStringLiteral("2"));
        QCOMPARE(card->value(QStringLiteral("semester")), QStringLiteral("1"));
        QCOMPARE(view::find<QLabel>(client->window, "specialityCaption")->text(),
                 QStringLiteral("0518000 - Информатика"));
        QCOMPARE(view::find<ResultSetModel>(client->window, "historyModel")->rowCount(), 1);

        view::action(client->window, "disconnectAction")->trigger();
        verifyIdle();
        QVERIFY(!client->engine().signedIn());
    }

    void historyDetailFollowsTheFocus()
    {
        for (int i = 1; i <= 2; ++i)
            f->insert(
                "LocalTable_Res",
                {{"uid_stud", mini::student},
                 {"uid_bank", guid(1001)},
                 {"uid_semestr", mini::semester},
                 {"uid_tip_atest", mini::attestation},
                 {"detailres",
                  QByteArray("<?xml version=\"1.0\"?><RES>") +
                      QByteArray(
                          "<VOPROS rowid=\"1\" idvop=\"1\" Tema=\"t\" VashOtv=\"A\" PravOtv=\"A\" typeshab=\"100\"/>")
                          .repeated(i) +
                      "</RES>"}});
        connectAndSignIn();
        PersonalTab *personal = view::personalTab(client->window);
        QCOMPARE(view::find<ResultSetModel>(*personal, "historyModel")->rowCount(), 2);
        QCOMPARE(view::find<GridView>(*personal, "historyGrid")->currentIndex().row(), 0);
        const int shownFirst = view::find<DetailModel>(*personal, "detailModel")
                                   ->rowCount(); // the first result's, as soon as the list is there
        view::find<GridView>(*personal, "historyGrid")
            ->setCurrentIndex(
                view::find<ResultSetModel>(*personal, "historyModel")
                    ->index(1, view::find<ResultSetModel>(*personal, "historyModel")->columnOf(u"history_alldis_ru")));
        const int second = view::find<DetailModel>(*personal, "detailModel")->rowCount();
        view::find<GridView>(*personal, "historyGrid")
            ->setCurrentIndex(
                view::find<ResultSetModel>(*personal, "historyModel")
                    ->index(0, view::find<ResultSetModel>(*personal, "historyModel")->columnOf(u"history_alldis_ru")));
        const int first = view::find<DetailModel>(*personal, "detailModel")->rowCount();
        QCOMPARE(std::set<int>({first, second}), std::set<int>({1, 2}));
        QCOMPARE(shownFirst, first);
        QVERIFY(refreshHistory());
        QCOMPARE(view::find<DetailModel>(*personal, "detailModel")->rowCount(),
                 first); // a refresh shows the first result's again

        // A lone result shows its detail too.
        f->db().runText(
            QStringLiteral("DELETE FROM LocalTable_Res WHERE rowid = (SELECT max(rowid) FROM LocalTable_Res)"));
        QVERIFY(refreshHistory());
        QCOMPARE(view::find<ResultSetModel>(*personal, "historyModel")->rowCount(), 1);
        QVERIFY(view::find<DetailModel>(*personal, "detailModel")->rowCount() > 0);
    }

    // A lab's 1280x1024 screen: the results list shows every column whole, the date included;
    // the detail beside it takes the rest.
    void theHistoryShowsItsDateWhole()
    {
        const QByteArray question = "<VOPROS rowid=\"1\" idvop=\"1\" Tema=\"Умножение и деление многозначных чисел\" "
                                    "VashOtv=\"A\" PravOtv=\"A\" typeshab=\"100\"/>";
        f->insert("LocalTable_Res", {{"uid_stud", mini::student},
                                     {"uid_bank", guid(1001)},
                                     {"uid_semestr", mini::semester},
                                     {"uid_tip_atest", mini::attestation},
                                     {"detailres", QByteArray("<?xml version=\"1.0\"?><RES>") + question + "</RES>"}});
        client->window.resize(1280, 1024);
        connectAndSignIn();
        view::tabs(client->window)->setCurrentIndex(1);
        PersonalTab *personal = view::personalTab(client->window);
        QVERIFY(QTest::qWaitForWindowExposed(&client->window));
        QCOMPARE(view::find<ResultSetModel>(*personal, "historyModel")->rowCount(), 1);
        GridView *history = view::find<GridView>(*personal, "historyGrid");
        const int date = view::find<ResultSetModel>(*personal, "historyModel")->columnOf(u"history_created_date");
        QVERIFY(date >= 0 && !history->isColumnHidden(date));
        QTRY_VERIFY(history->viewport()->width() > 0);
        QVERIFY2(history->columnViewportPosition(date) + history->columnWidth(date) <= history->viewport()->width(),
                 qPrintable(QStringLiteral("%1 + %2 > %3")
                                .arg(history->columnViewportPosition(date))
                                .arg(history->columnWidth(date))
                                .arg(history->viewport()->width())));
        QVERIFY(view::find<GridView>(*personal, "detailGrid")->viewport()->width() > 300);
    }

    void cancelledSignInDisconnects()
    {
        client->signIn({QStringLiteral("1234567"), QStringLiteral("Иванов"), false});
        verifyIdle();
        QVERIFY(!client->engine().signedIn());
    }

    void noCurrentAttestation()
    {
        f->db().runText(QStringLiteral("UPDATE TableAtest SET current_atest = 0"));
        view::action(client->window, "connectAction")->trigger();
        QVERIFY(client->settle());
        QCOMPARE(client->recorded.shown,
                 QStringList{QStringLiteral("i:Не указана текущая аттестация в модуле \"Администратор Квизориум\".")});
        verifyIdle();
    }

    void wheelActsUnderThePointer()
    {
        connectAndSignIn();
        client->window.resize(1100, 700);
        client->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&client->window));
        QScrollArea *page = view::find<PageView>(client->window, "pageScroll");
        GridView *grid = view::find<GridView>(client->window, "questionGrid");
        grid->setFocus();
        const auto turn = [](QWidget *target, int delta) {
            const QPoint local = target->rect().center();
            QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        };
        turn(page->viewport(), -120);
        QVERIFY(page->hasFocus());
        QCOMPARE(page->verticalScrollBar()->value(), 40);
        turn(page->viewport(), -240);
        QCOMPARE(page->verticalScrollBar()->value(), 120);
        turn(grid->viewport(), -120);
        QVERIFY(grid->hasFocus());
        QCOMPARE(page->verticalScrollBar()->value(), 120);
    }

    void chooseAndStartATest_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("its button") << false;
        QTest::newRow("Enter on the focused row, not Отмена") << true;
    }

    void chooseAndStartATest()
    {
        QFETCH(bool, byEnter);
        f->db().runText(
            QStringLiteral("UPDATE LocalTable_TrajectoryDis SET control_date = :d"),
            {{QStringLiteral("d"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"))}});
        for (int i = 0; i < 16; ++i)
            f->insert("LocalTable_DocumentPart", {{"uid_bank", guid(1001)},
                                                  {"uid_vop", guid(7000 + i)},
                                                  {"idvop", i + 1},
                                                  {"Tema", QStringLiteral("Тема")},
                                                  {"Ball", i % 4 + 1},
                                                  {"typeshab", 100}});
        connectAndSignIn();
        client->choose([byEnter](DisciplineChooserDialog &chooser) {
            if (byEnter)
                QTest::keyClick(chooser.disciplineTree, Qt::Key_Return);
            else
                QTest::mouseClick(chooser.runButton(0), Qt::LeftButton);
        });
        QCOMPARE(client->test().discipline().uid_bank, guid(1001));
        QCOMPARE(client->test().count(), 10);
        QCOMPARE(client->test().discipline().timer_vop, 45);
        QVERIFY(view::find<QPushButton>(client->window, "nextQuestionButton")->isEnabled());
        QVERIFY(view::find<QSpinBox>(client->window, "zoomSpin")->isEnabled());
        QVERIFY(!view::find<QPushButton>(client->window, "chooseDisciplineButton")->isEnabled());
        QVERIFY(!view::action(client->window, "disconnectAction")->isEnabled());
        GridView *grid = view::find<GridView>(client->window, "questionGrid");
        QCOMPARE(grid->model()->rowCount(), 10);
        QCOMPARE(grid->currentIndex().row(), 0);
        grid->setCurrentIndex(grid->model()->index(3, QuestionListModel::NumberColumn));
        QVERIFY(client->test().at(3).hasDocument()); // the grid's focus opens that question
    }

    void cardLanguage_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("shown"); // suffix of the rows and columns shown; empty: as before
        QTest::newRow("р") << QStringLiteral("русское") << QStringLiteral("_ru");
        QTest::newRow("К upper case") << QStringLiteral("Казахское") << QStringLiteral("_kz");
        QTest::newRow("а") << QStringLiteral("английское") << QStringLiteral("_eng");
        // This initial stands for none of the three languages, so the layout already in place has
        // to stay.
        QTest::newRow("other letter") << QStringLiteral("немецкое") << QString();
    }

    void cardLanguage()
    {
        QFETCH(QString, department);
        QFETCH(QString, shown);
        // A previous student of the Kazakh department leaves his layout behind.
        f->db().runText(QStringLiteral("UPDATE TableOtdelenie SET nameotdelenie_ru = 'казахское'"));
        connectAndSignIn();
        view::action(client->window, "disconnectAction")->trigger();
        f->db().runText(QStringLiteral("UPDATE TableOtdelenie SET nameotdelenie_ru = :n"),
                        {{QStringLiteral("n"), department}});
        connectAndSignIn();
        const QString expected = shown.isEmpty() ? QStringLiteral("_kz") : shown;
        PersonalCard *card = view::find<PersonalCard>(client->window, "card");
        for (const QString &suffix : languageSuffixes()) {
            QCOMPARE(card->isRowVisible(QStringLiteral("fullName") + suffix), suffix == expected);
            QCOMPARE(card->isRowVisible(QStringLiteral("studyForm") + suffix), suffix == expected);
            QCOMPARE(columnShown(QString(QStringLiteral("history_alldis") + suffix).toLatin1().constData()),
                     suffix == expected);
            QCOMPARE(columnShown(QString(QStringLiteral("history_namelang") + suffix).toLatin1().constData()),
                     suffix == expected);
        }
        QVERIFY(card->isRowVisible(QStringLiteral("semester")));
    }

    void countingSettings_data()
    {
        QTest::addColumn<int>("ball");
        QTest::addColumn<int>("vop");
        QTest::addColumn<bool>("byBall");
        QTest::addColumn<bool>("byVop");
        // The row in which the columns must really change, since the idle window starts with the
        // percentage by questions shown and the points hidden.
        QTest::newRow("points") << 1 << 0 << true << false;
        QTest::newRow("questions") << 0 << 1 << false << true;
        QTest::newRow("both: questions win") << 1 << 1 << false << true;
    }

    void countingSettings()
    {
        QFETCH(int, ball);
        QFETCH(int, vop);
        QFETCH(bool, byBall);
        QFETCH(bool, byVop);
        // Written before the sign-in, so that the settings are in the database when the student's
        // data is read.
        f->db().runText(QStringLiteral("UPDATE TableWorkProcent SET count_on_ball = :b, count_on_vop = :v"),
                        {{QStringLiteral("b"), ball}, {QStringLiteral("v"), vop}});
        connectAndSignIn();
        // Each group is checked as a whole, shown or hidden. With both settings at 1, byBall is
        // false, so history_sb must be hidden although counting by points is switched on.
        for (const char *c : {"history_sb", "history_nb", "history_procentb", "history_ocenkab"})
            QCOMPARE(columnShown(c), byBall);
        for (const char *c : {"history_kv", "history_kp", "history_procentv", "history_ocenkav"})
            QCOMPARE(columnShown(c), byVop);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
