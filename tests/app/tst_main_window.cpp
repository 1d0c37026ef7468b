// The main window driven as a user would: connect, sign in, see the card, disconnect.

#include "fixture_db.h"
#include "recording_messenger.h"

#include "app/personal_tab.h"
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
    std::unique_ptr<MainWindow> w;

    void writeCert(const QString &database)
    {
        const Credentials cert{QStringLiteral("SQLite"), 0, QStringLiteral("student"), QStringLiteral("pw"), database, 0};
        QCOMPARE(writeCredentialsFile(f->folder() + QStringLiteral("Student.cert"), cert), QString());
    }

    // Answers the sign-in dialog when it opens: IKS and surname, "Войти", then "Продолжить"
    // or "Отмена".
    void signInWhenAsked(const QString &iks, const QString &surname, bool proceed = true)
    {
        QTimer::singleShot(0, this, [=] {
            auto *d = qobject_cast<SignInDialog *>(QApplication::activeModalWidget());
            QVERIFY(d);
            d->card->editor(QStringLiteral("iks"))->setText(iks);
            d->card->editor(QStringLiteral("surname"))->setText(surname);
            QTest::mouseClick(d->signInButton, Qt::LeftButton);
            QTest::mouseClick(proceed ? d->continueButton : d->cancelButton, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
    }

    void connectAndSignIn()
    {
        signInWhenAsked(QStringLiteral("1234567"), QStringLiteral("Иванов"));
        w->connectAction->trigger();
    }

    bool columnShown(const char *name) const
    {
        const int c = w->personalTab->historyModel->columnOf(QString::fromLatin1(name));
        return c >= 0 && !w->personalTab->historyGrid->isColumnHidden(c);
    }

    void verifyIdle()
    {
        QVERIFY(w->connectAction->isEnabled());
        QVERIFY(w->disconnectAction->isEnabled());
        QVERIFY(w->optionsAction->isEnabled());
        QVERIFY(w->aboutAction->isEnabled());
        QVERIFY(!w->statusAction->isVisible());
        QVERIFY(w->tabs->isHidden());
        QCOMPARE(w->windowTitle(), st->caption);
        QCOMPARE(w->tabs->tabText(1), QStringLiteral("Личные данные"));
        QVERIFY(w->testTab->specialityCaption->text().isEmpty());
        QCOMPARE(w->testTab->timerField->text(), QStringLiteral("отключен"));
        QVERIFY(!w->testTab->nextQuestionButton->isEnabled());
        QVERIFY(!w->testTab->zoomSpin->isEnabled());
        QVERIFY(w->testTab->chooseDisciplineButton->isEnabled());
        QCOMPARE(w->testTab->pageImage->size(), QSize(794, 1122));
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
        const FileVersion v = major == -1   ? FileVersion{-1, -1}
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
        messages = std::make_unique<MessageBox>(st->caption);
        messages->interceptWith(&recorded);
        w = std::make_unique<MainWindow>(*st, *messages, defaultDatabaseFactory(st->programFolder, 3),
                                                        defaultDatabaseFactory(st->programFolder, 15),
                                                        QStringList{QStringLiteral("--aout=dummy"), QStringLiteral("--vout=dummy")});
        w->show();
    }

    void startsIdle()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Квизориум - студент 6.4.1.1"));
        QCOMPARE(st->tempFolder, st->programFolder + QStringLiteral("Temp/"));
        QVERIFY(!QFileInfo::exists(st->tempFolder)); // not created
        QVERIFY(w->minimumSize() == QSize(800, 600));
        QCOMPARE(w->connectAction->toolTip(), QStringLiteral("Подключиться к SQL серверу"));
        QCOMPARE(w->statusAction->toolTip(), QStringLiteral("Статус подключения\nИмя сервера:\nБаза данных:\nИмя входа:"));
        QCOMPARE(w->tabs->tabText(0), QStringLiteral("Тестовые задания"));
        verifyIdle();
        QVERIFY(!w->personalTab->historyGrid->isColumnHidden(w->personalTab->historyModel->columnOf(u"history_procentv")));
        QVERIFY(!columnShown("history_sb"));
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
        w->connectAction->trigger();
        QCOMPARE(recorded.shown.size(), 1);
        QVERIFY2(recorded.shown.first().startsWith(message.replace(QStringLiteral("%1"), cert)), qPrintable(recorded.shown.first()));
        verifyIdle();
        QCOMPARE(st->lastError.code, setup == u"nodb" ? 14 : 0);
    }

    void connectSignInAndDisconnect()
    {
        f->insert("LocalTable_Res", {{"uid_stud", mini::student}, {"uid_bank", guid(1001)}, {"uid_dis", guid(2001)},
                                     {"uid_semestr", mini::semester}, {"uid_tip_atest", mini::attestation}, {"ocenkab", QStringLiteral("хорошо")}});
        connectAndSignIn();
        QVERIFY(recorded.shown.isEmpty());
        QVERIFY(!w->connectAction->isEnabled());
        QVERIFY(!w->aboutAction->isEnabled());
        QVERIFY(w->disconnectAction->isEnabled());
        QVERIFY(w->statusAction->toolTip().contains(QStringLiteral("Имя сервера: закрыто в целях безопасности")));
        QVERIFY(!w->tabs->isHidden());
        QCOMPARE(w->tabs->currentIndex(), 0);
        QCOMPARE(w->tabs->tabText(1), QStringLiteral("Личные данные - Иванов Пётр Сергеевич"));
        QCOMPARE(st->attestation.uid_tip_atest, mini::attestation);
        QCOMPARE(st->secondsPerQuestion, 60);
        QCOMPARE(st->semester.term, 1);
        PersonalCard *card = w->personalTab->card;
        QCOMPARE(card->value(QStringLiteral("iks")), QStringLiteral("1234567"));
        QCOMPARE(card->value(QStringLiteral("speciality_ru")), QStringLiteral("0518000 - Информатика"));
        QCOMPARE(card->value(QStringLiteral("course")), QStringLiteral("2"));
        QCOMPARE(card->value(QStringLiteral("semester")), QStringLiteral("1"));
        QCOMPARE(w->testTab->specialityCaption->text(), QStringLiteral("0518000 - Информатика"));
        QCOMPARE(w->personalTab->historyModel->rowCount(), 1);

        w->disconnectAction->trigger();
        verifyIdle();
        QVERIFY(!st->isSignedIn());
        QCOMPARE(st->trajectory.uid_traj, QString());
        QCOMPARE(st->student.fam_ru, QStringLiteral("Иванов")); // kept until the next sign-in
    }

    void historyDetailFollowsTheFocus()
    {
        for (int i = 1; i <= 2; ++i)
            f->insert("LocalTable_Res",
                      {{"uid_stud", mini::student}, {"uid_bank", guid(1001)}, {"uid_semestr", mini::semester},
                       {"uid_tip_atest", mini::attestation},
                       {"detailres", QByteArray("<?xml version=\"1.0\"?><RES>") +
                                         QByteArray("<VOPROS rowid=\"1\" idvop=\"1\" Tema=\"t\" VashOtv=\"A\" PravOtv=\"A\" typeshab=\"100\"/>")
                                             .repeated(i) + "</RES>"}});
        connectAndSignIn();
        PersonalTab *personal = w->personalTab;
        QCOMPARE(personal->historyModel->rowCount(), 2);
        QCOMPARE(personal->historyGrid->currentIndex().row(), 0);
        QCOMPARE(personal->detailModel->rowCount(), 0); // the first focusing shows nothing
        personal->historyGrid->setCurrentIndex(personal->historyModel->index(1, 3));
        const int second = personal->detailModel->rowCount();
        personal->historyGrid->setCurrentIndex(personal->historyModel->index(0, 3));
        const int first = personal->detailModel->rowCount();
        QCOMPARE(std::set<int>({first, second}), std::set<int>({1, 2}));
        w->refreshHistory();
        QCOMPARE(personal->detailModel->rowCount(), 0); // emptied by every refresh
    }

    void cancelledSignInDisconnects()
    {
        signInWhenAsked(QStringLiteral("1234567"), QStringLiteral("Иванов"), false);
        w->connectAction->trigger();
        verifyIdle();
        QVERIFY(!st->isSignedIn());
    }

    void noCurrentAttestation()
    {
        f->db().runText(QStringLiteral("UPDATE TableAtest SET current_atest = 0"));
        w->connectAction->trigger();
        QCOMPARE(recorded.shown, QStringList{QStringLiteral("i:Не указана текущая аттестация в модуле \"Администратор Квизориум\".")});
        verifyIdle();
    }

    void wheelActsUnderThePointer()
    {
        connectAndSignIn();
        w->resize(1100, 700);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QScrollArea *page = w->testTab->pageScroll;
        GridView *grid = w->testTab->questionGrid;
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
        st->discipline.uid_bank = QStringLiteral("earlier");
        QTimer::singleShot(0, this, [] {
            auto *chooser = qobject_cast<DisciplineChooserDialog *>(QApplication::activeModalWidget());
            QVERIFY(chooser);
            QTest::mouseClick(chooser->runButton(0), Qt::LeftButton);
            if (chooser->isVisible())
                chooser->reject();
        });
        QTest::mouseClick(w->testTab->chooseDisciplineButton, Qt::LeftButton);
        QCOMPARE(st->discipline.uid_bank, guid(1001));
        QCOMPARE(st->testQuestions.rowCount(), 10);
        QCOMPARE(st->secondsPerQuestion, 45);
        QVERIFY(w->testTab->nextQuestionButton->isEnabled());
        QVERIFY(w->testTab->zoomSpin->isEnabled());
        QVERIFY(!w->testTab->chooseDisciplineButton->isEnabled());
        QVERIFY(!w->disconnectAction->isEnabled());
        GridView *grid = w->testTab->questionGrid;
        QCOMPARE(grid->model()->rowCount(), 10);
        QCOMPARE(grid->currentIndex().row(), 0);
        grid->setCurrentIndex(grid->model()->index(3, 2));
        QCOMPARE(st->testQuestions.recNo(), 4); // the grid's focus moves the table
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
        w->disconnectAction->trigger();
        f->db().runText(QStringLiteral("UPDATE TableOtdelenie SET nameotdelenie_ru = :n"), {{QStringLiteral("n"), department}});
        connectAndSignIn();
        const QString expected = shown.isEmpty() ? QStringLiteral("_kz") : shown;
        PersonalCard *card = w->personalTab->card;
        for (const QString &suffix : languageSuffixes()) {
            QCOMPARE(card->isRowVisible(QStringLiteral("fullName") + suffix), suffix == expected);
            QCOMPARE(card->isRowVisible(QStringLiteral("studyForm") + suffix), suffix == expected);
            QCOMPARE(columnShown(QString(QStringLiteral("history_alldis") + suffix).toLatin1().constData()), suffix == expected);
            QCOMPARE(columnShown(QString(QStringLiteral("history_namelang") + suffix).toLatin1().constData()), suffix == expected);
        }
        QVERIFY(card->isRowVisible(QStringLiteral("semester")));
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
        for (const char *c : {"history_sb", "history_nb", "history_procentb", "history_ocenkab"})
            QCOMPARE(columnShown(c), byBall);
        for (const char *c : {"history_kv", "history_kp", "history_procentv", "history_ocenkav"})
            QCOMPARE(columnShown(c), byVop);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
