// The main window driven as a user would: connect, sign in, see the card, disconnect.

#include "fixture_db.h"
#include "recording_messenger.h"

#include "app/kart_tab.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/test_tab.h"
#include "session/page_view.h"
#include "session/session_controller.h"
#include "assembly/discipline_chooser_dialog.h"
#include "data/credentials_file.h"
#include "student/sign_in_dialog.h"
#include "ui/grid_view.h"
#include "ui/message_box.h"
#include "ui/result_set_model.h"
#include "results/detail_model.h"

#include <set>

#include <QAction>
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
#include <QTest>
#include <QTimer>

class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDb> f;
    std::unique_ptr<SessionState> st;
    RecordingMessenger recorded;
    std::unique_ptr<MessageBox> messages;
    std::unique_ptr<TFormMainStudentZORAX_WEB> w;

    void writeCert(const QString &database)
    {
        const TMSSQLCert cert{QStringLiteral("SQLite"), 0, QStringLiteral("student"), QStringLiteral("pw"), database, 0};
        QCOMPARE(writeCredentialsFile(f->folder() + QStringLiteral("Student.cert"), cert), QString());
    }

    // Answers the sign-in dialog when it opens: IKS and surname, "Войти", then "Продолжить"
    // or "Отмена".
    void signInWhenAsked(const QString &iks, const QString &surname, bool proceed = true)
    {
        QTimer::singleShot(0, this, [=] {
            auto *d = qobject_cast<TFormLocalKartStudentZORAX_WEB *>(QApplication::activeModalWidget());
            QVERIFY(d);
            d->oVG_KartStud->editor(QStringLiteral("oVG_KartStud_IKS"))->setText(iks);
            d->oVG_KartStud->editor(QStringLiteral("oVG_KartStud_Fam"))->setText(surname);
            QTest::mouseClick(d->oVG_KartStud_Authen, Qt::LeftButton);
            QTest::mouseClick(proceed ? d->oSkinSpeedButton_Ok : d->oSkinSpeedButton_Cancel, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
    }

    void connectAndSignIn()
    {
        signInWhenAsked(QStringLiteral("1234567"), QStringLiteral("Иванов"));
        w->oQuickButtonConnect->trigger();
    }

    bool columnShown(const char *name) const
    {
        const int c = w->oTabSheetKart->oDataSource_TempRes->columnOf(QString::fromLatin1(name));
        return c >= 0 && !w->oTabSheetKart->oView_TempRes->isColumnHidden(c);
    }

    void verifyIdle()
    {
        QVERIFY(w->oQuickButtonConnect->isEnabled());
        QVERIFY(w->oQuickButtonDisconnect->isEnabled());
        QVERIFY(w->oQuickButtonOptions->isEnabled());
        QVERIFY(w->oQuickButtonAbout->isEnabled());
        QVERIFY(!w->oQuickButtonStatus->isVisible());
        QVERIFY(w->oPageControlMain->isHidden());
        QCOMPARE(w->windowTitle(), st->cMainCaption);
        QCOMPARE(w->oPageControlMain->tabText(1), QStringLiteral("Личные данные"));
        QVERIFY(w->oTabSheetTest->oSkinStdLabelNameSpec->text().isEmpty());
        QCOMPARE(w->oTabSheetTest->oTextEdit_TimerTest->text(), QStringLiteral("отключен"));
        QVERIFY(!w->oTabSheetTest->oSkinButtonNext->isEnabled());
        QVERIFY(!w->oTabSheetTest->oSpinEditZoom->isEnabled());
        QVERIFY(w->oTabSheetTest->oSkinButtonNewDis->isEnabled());
        QCOMPARE(w->oTabSheetTest->oImagePDFPage->size(), QSize(794, 1122));
    }

private Q_SLOTS:
    void caption_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("release");
        QTest::addColumn<int>("build");
        QTest::addColumn<QString>("shown");
        const QString prefix = QStringLiteral("Квизориум - студент ");
        QTest::newRow("6.4.1.1") << 6 << 4 << 1 << 1 << prefix + QStringLiteral("6.4.1.1");
        QTest::newRow("modulo 256") << 2 << 300 << 1 << 0 << prefix + QStringLiteral("2.44.1.0");
        QTest::newRow("this build") << -2 << 0 << 0 << 0 << prefix + QStringLiteral("1.0.0.0");
        QTest::newRow("no version information") << -1 << 0 << 0 << 0 << prefix + QStringLiteral("255.255.255.255");
    }

    void caption()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, release);
        QFETCH(int, build);
        const TFileVersion v = major == -1   ? TFileVersion{-1, -1}
                               : major == -2 ? buildFileVersion()
                                             : fileVersion(major, minor, release, build);
        QTEST(mainCaption(v), "shown");
    }

    void init()
    {
        f = std::make_unique<FixtureDb>();
        fillMiniInstitution(*f);
        addBank(*f, {});
        writeCert(QStringLiteral("fixture.sqlite"));
        st = std::make_unique<SessionState>();
        initSession(*st, f->folder(), fileVersion(6, 4, 1, 1));
        recorded.shown.clear();
        messages = std::make_unique<MessageBox>(st->cMainCaption);
        messages->interceptWith(&recorded);
        w = std::make_unique<TFormMainStudentZORAX_WEB>(*st, *messages, defaultDatabaseFactory(st->cExePath, 3),
                                                        defaultDatabaseFactory(st->cExePath, 15),
                                                        QStringList{QStringLiteral("--aout=dummy"), QStringLiteral("--vout=dummy")});
        w->show();
    }

    void startsIdle()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Квизориум - студент 6.4.1.1"));
        QCOMPARE(st->cTempPath, st->cExePath + QStringLiteral("Temp/"));
        QVERIFY(!QFileInfo::exists(st->cTempPath)); // not created
        QVERIFY(w->minimumSize() == QSize(800, 600));
        QCOMPARE(w->oQuickButtonConnect->toolTip(), QStringLiteral("Подключиться к SQL серверу"));
        QCOMPARE(w->oQuickButtonStatus->toolTip(), QStringLiteral("Статус подключения\nИмя сервера:\nБаза данных:\nИмя входа:"));
        QCOMPARE(w->oPageControlMain->tabText(0), QStringLiteral("Тестовые задания"));
        verifyIdle();
        QVERIFY(!w->oTabSheetKart->oView_TempRes->isColumnHidden(w->oTabSheetKart->oDataSource_TempRes->columnOf(u"oView_TempRes_procentv")));
        QVERIFY(!columnShown("oView_TempRes_sb"));
    }

    void connectFailures_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message"); // %1: the credentials file
        QTest::newRow("missing file") << QStringLiteral("none") << QStringLiteral("e:Отсутсвует файл \n%1");
        QTest::newRow("damaged file") << QStringLiteral("damaged") << QStringLiteral("e:Файл %1 поврежден.");
        QTest::newRow("unreachable database") << QStringLiteral("nodb") << QStringLiteral("e:14: ");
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
        w->oQuickButtonConnect->trigger();
        QCOMPARE(recorded.shown.size(), 1);
        QVERIFY2(recorded.shown.first().startsWith(message.replace(QStringLiteral("%1"), cert)), qPrintable(recorded.shown.first()));
        verifyIdle();
        QCOMPARE(st->oCheckSQL.nSQLError, setup == u"nodb" ? 14 : 0);
    }

    void connectSignInAndDisconnect()
    {
        f->insert("LocalTable_Res", {{"uid_stud", mini::stud}, {"uid_bank", guid(1001)}, {"uid_dis", guid(2001)},
                                     {"uid_semestr", mini::semestr}, {"uid_tip_atest", mini::atest}, {"ocenkab", QStringLiteral("хорошо")}});
        connectAndSignIn();
        QVERIFY(recorded.shown.isEmpty());
        QVERIFY(!w->oQuickButtonConnect->isEnabled());
        QVERIFY(!w->oQuickButtonAbout->isEnabled());
        QVERIFY(w->oQuickButtonDisconnect->isEnabled());
        QVERIFY(w->oQuickButtonStatus->toolTip().contains(QStringLiteral("Имя сервера: закрыто в целях безопасности")));
        QVERIFY(!w->oPageControlMain->isHidden());
        QCOMPARE(w->oPageControlMain->currentIndex(), 0);
        QCOMPARE(w->oPageControlMain->tabText(1), QStringLiteral("Личные данные - Иванов Пётр Сергеевич"));
        QCOMPARE(st->oCurrentTypeAtest.uid_tip_atest, mini::atest);
        QCOMPARE(st->nTimerVop, 60);
        QCOMPARE(st->oCurrentSemestr.term, 1);
        PersonalCard *card = w->oTabSheetKart->oVG_Kart;
        QCOMPARE(card->value(QStringLiteral("oVG_Kart_ICS")), QStringLiteral("1234567"));
        QCOMPARE(card->value(QStringLiteral("oVG_Kart_namespec_ru")), QStringLiteral("0518000 - Информатика"));
        QCOMPARE(card->value(QStringLiteral("oVG_Kart_num_kurs")), QStringLiteral("2"));
        QCOMPARE(card->value(QStringLiteral("oVG_Kart_term")), QStringLiteral("1"));
        QCOMPARE(w->oTabSheetTest->oSkinStdLabelNameSpec->text(), QStringLiteral("0518000 - Информатика"));
        QCOMPARE(w->oTabSheetKart->oDataSource_TempRes->rowCount(), 1);

        w->oQuickButtonDisconnect->trigger();
        verifyIdle();
        QVERIFY(!st->isSignedIn());
        QCOMPARE(st->oTrajData.uid_traj, QString());
        QCOMPARE(st->oStudentData.fam_ru, QStringLiteral("Иванов")); // kept until the next sign-in
    }

    void historyDetailFollowsTheFocus()
    {
        for (int i = 1; i <= 2; ++i)
            f->insert("LocalTable_Res",
                      {{"uid_stud", mini::stud}, {"uid_bank", guid(1001)}, {"uid_semestr", mini::semestr},
                       {"uid_tip_atest", mini::atest},
                       {"detailres", QByteArray("<?xml version=\"1.0\"?><RES>") +
                                         QByteArray("<VOPROS rowid=\"1\" idvop=\"1\" Tema=\"t\" VashOtv=\"A\" PravOtv=\"A\" typeshab=\"100\"/>")
                                             .repeated(i) + "</RES>"}});
        connectAndSignIn();
        KartTab *kart = w->oTabSheetKart;
        QCOMPARE(kart->oDataSource_TempRes->rowCount(), 2);
        QCOMPARE(kart->oView_TempRes->currentIndex().row(), 0);
        QCOMPARE(kart->oDataSource_Detail->rowCount(), 0); // the first focusing shows nothing
        kart->oView_TempRes->setCurrentIndex(kart->oDataSource_TempRes->index(1, 3));
        const int second = kart->oDataSource_Detail->rowCount();
        kart->oView_TempRes->setCurrentIndex(kart->oDataSource_TempRes->index(0, 3));
        const int first = kart->oDataSource_Detail->rowCount();
        QCOMPARE(std::set<int>({first, second}), std::set<int>({1, 2}));
        w->RefreshTempRes();
        QCOMPARE(kart->oDataSource_Detail->rowCount(), 0); // emptied by every refresh
    }

    void cancelledSignInDisconnects()
    {
        signInWhenAsked(QStringLiteral("1234567"), QStringLiteral("Иванов"), false);
        w->oQuickButtonConnect->trigger();
        verifyIdle();
        QVERIFY(!st->isSignedIn());
    }

    void noCurrentAttestation()
    {
        f->db().runText(QStringLiteral("UPDATE TableAtest SET current_atest = 0"));
        w->oQuickButtonConnect->trigger();
        QCOMPARE(recorded.shown, QStringList{QStringLiteral("i:Не указана текущая аттестация в модуле \"Администратор Квизориум\".")});
        verifyIdle();
    }

    void wheelActsUnderThePointer()
    {
        connectAndSignIn();
        w->resize(1100, 700);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QScrollArea *page = w->oTabSheetTest->oScrollBoxPDF;
        GridView *grid = w->oTabSheetTest->oViewTest;
        grid->setFocus();
        const auto turn = [](QWidget *target, int delta) {
            const QPoint local = target->rect().center();
            QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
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

    void chooseAndStartATest()
    {
        f->db().runText(QStringLiteral("UPDATE LocalTable_TrajectoryDis SET control_date = :d"),
                        {{QStringLiteral("d"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"))}});
        for (int i = 0; i < 16; ++i)
            f->insert("LocalTable_DocumentPart", {{"uid_bank", guid(1001)}, {"uid_vop", guid(7000 + i)}, {"idvop", i + 1},
                                                  {"Tema", QStringLiteral("Тема")}, {"Ball", i % 4 + 1}, {"typeshab", 100}});
        connectAndSignIn();
        st->oDisData.uid_bank = QStringLiteral("earlier");
        QTimer::singleShot(0, this, [] {
            auto *chooser = qobject_cast<TFormLocalNewTest_WEB *>(QApplication::activeModalWidget());
            QVERIFY(chooser);
            QTest::mouseClick(chooser->runButton(0), Qt::LeftButton);
            if (chooser->isVisible())
                chooser->reject();
        });
        QTest::mouseClick(w->oTabSheetTest->oSkinButtonNewDis, Qt::LeftButton);
        QCOMPARE(st->oDisData.uid_bank, guid(1001));
        QCOMPARE(st->oVT_TempTest.rowCount(), 10);
        QCOMPARE(st->nTimerVop, 45);
        QVERIFY(w->oTabSheetTest->oSkinButtonNext->isEnabled());
        QVERIFY(w->oTabSheetTest->oSpinEditZoom->isEnabled());
        QVERIFY(!w->oTabSheetTest->oSkinButtonNewDis->isEnabled());
        QVERIFY(!w->oQuickButtonDisconnect->isEnabled());
        GridView *grid = w->oTabSheetTest->oViewTest;
        QCOMPARE(grid->model()->rowCount(), 10);
        QCOMPARE(grid->currentIndex().row(), 0);
        grid->setCurrentIndex(grid->model()->index(3, 2));
        QCOMPARE(st->oVT_TempTest.recNo(), 4); // the grid's focus moves the table
    }

    void cardLanguage_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("shown"); // suffix of the rows and columns shown; empty: as before
        QTest::newRow("р") << QStringLiteral("русское") << QStringLiteral("_ru");
        QTest::newRow("К upper case") << QStringLiteral("Казахское") << QStringLiteral("_kz");
        QTest::newRow("а") << QStringLiteral("английское") << QStringLiteral("_eng");
        QTest::newRow("other letter") << QStringLiteral("немецкое") << QString();
    }

    void cardLanguage()
    {
        QFETCH(QString, department);
        QFETCH(QString, shown);
        // A previous student of the Kazakh department leaves his layout behind.
        f->db().runText(QStringLiteral("UPDATE TableOtdelenie SET nameotdelenie_ru = 'казахское'"));
        connectAndSignIn();
        w->oQuickButtonDisconnect->trigger();
        f->db().runText(QStringLiteral("UPDATE TableOtdelenie SET nameotdelenie_ru = :n"), {{QStringLiteral("n"), department}});
        connectAndSignIn();
        const QString expected = shown.isEmpty() ? QStringLiteral("_kz") : shown;
        PersonalCard *card = w->oTabSheetKart->oVG_Kart;
        for (const QString &suffix : languageSuffixes()) {
            QCOMPARE(card->isRowVisible(QStringLiteral("oVG_Kart_FIO") + suffix), suffix == expected);
            QCOMPARE(card->isRowVisible(QStringLiteral("oVG_Kart_nameformobuch") + suffix), suffix == expected);
            QCOMPARE(columnShown(QString(QStringLiteral("oView_TempRes_alldis") + suffix).toLatin1().constData()), suffix == expected);
            QCOMPARE(columnShown(QString(QStringLiteral("oView_TempRes_namelang") + suffix).toLatin1().constData()), suffix == expected);
        }
        QVERIFY(card->isRowVisible(QStringLiteral("oVG_Kart_term")));
    }

    void countingSettings_data()
    {
        QTest::addColumn<int>("ball");
        QTest::addColumn<int>("vop");
        QTest::addColumn<bool>("byBall");
        QTest::addColumn<bool>("byVop");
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
        f->db().runText(QStringLiteral("UPDATE TableWorkProcent SET count_on_ball = :b, count_on_vop = :v"),
                        {{QStringLiteral("b"), ball}, {QStringLiteral("v"), vop}});
        connectAndSignIn();
        for (const char *c : {"oView_TempRes_sb", "oView_TempRes_nb", "oView_TempRes_procentb", "oView_TempRes_ocenkab"})
            QCOMPARE(columnShown(c), byBall);
        for (const char *c : {"oView_TempRes_kv", "oView_TempRes_kp", "oView_TempRes_procentv", "oView_TempRes_ocenkav"})
            QCOMPARE(columnShown(c), byVop);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
