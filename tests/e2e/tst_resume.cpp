// A test that outlives its client: a signal, a second client of the same student, a journal
// that cannot be read, another student's, an old one, one that fails the check and waits for the
// operator, and a test whose time ran out while the client was down. Clients run in processes of their own where that
// is what shows the fault.

#include "child_client.h"
#include "journal_read.h"
#include "road.h"

#include "app/main_window.h"
#include "app/test_tab.h"
#include "assembly/discipline_chooser_dialog.h"
#include "journal/answer_journal.h"
#include "journal/student_lock.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTest>

#include <csignal>

class TestResume : public QObject
{
    Q_OBJECT

    std::unique_ptr<Road> road;

    ExamEngine &state() { return road->client->engine(); }
    QStringList &shown() { return road->client->recorded.shown; }
    ExamEngine *session() { return &road->client->window.engine(); }

    // Reads row 0 without checking the count, so iks has to be a student of the demo database.
    QString uidOf(const char *iks)
    {
        return road->db()
            .runText(QStringLiteral("SELECT uid_stud FROM TableStudent WHERE iks = :i"),
                     {{QStringLiteral("i"), QString::fromLatin1(iks)}})
            .text(0, u"uid_stud");
    }
    int storedResults(const char *iks, const char *code) { return road->storedResults(uidOf(iks), code).rowCount(); }
    // Messages carry a kind prefix such as "e:" or "i:", so a text given with its prefix also
    // checks the kind.
    bool shownContains(const QString &text) { return shown().join(u'\n').contains(text); }
    // The window is gone as with a pulled plug: nothing closes, asks or saves.
    void dropWindow() { road->client.reset(); }
    void signIn(const char *iks, const QString &surname)
    {
        road->openWindow();
        road->signIn(QString::fromLatin1(iks), surname);
    }

private Q_SLOTS:
    void initTestCase()
    {
        road = std::make_unique<Road>(QStringLiteral(QUIZ_TOOL_PATH));
        // A failure here makes Qt Test skip the other slots, which would all dereference an
        // unusable road.
        QVERIFY(road->ready());
    }

    void aStudentRunsInOneClientAndSurvivesASignal()
    {
        ChildClient child(road->folder() + u'/', QStringLiteral("2610003"), QStringLiteral("Смирнова"), "INF 1202", 3);
        const QJsonObject before = child.waitForElapsed(2);
        QVERIFY2(!before.isEmpty(), qPrintable(child.errors()));

        // A second window of the same student is refused while the first one runs.
        signIn("2610003", QStringLiteral("Смирнова"));
        QVERIFY(!state().signedIn());
        QVERIFY(shown().contains(QStringLiteral("e:") + describe(kStudentBusyMessage)));
        // Another student of the same workstation account signs in and sees nothing of it.
        signIn("2610001", QStringLiteral("Иванов"));
        QVERIFY(state().signedIn());
        QVERIFY(!shownContains(QStringLiteral("незавершённый")));
        QVERIFY(!session()->testRunning());
        view::action(road->client->window, "disconnectAction")->trigger();

        // SIGTERM: the client leaves at once, without asking and without saving.
        child.stop(SIGTERM);
        QCOMPARE(child.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.process().exitCode(), 0);
        const QJsonObject last = child.last();
        QCOMPARE(storedResults("2610003", "INF 1202"), 0);

        QElapsedTimer resumed; // the test's time runs on from the sign-in, while its documents come
        resumed.start();
        signIn("2610003", QStringLiteral("Смирнова"));
        QVERIFY(state().signedIn());
        QVERIFY(session()->testRunning());
        // She reads her department's language (the journal names the discipline as it was drawn).
        QVERIFY(shownContains(QStringLiteral("An unfinished test of «Информатика» was found.")));
        const QStringList questions = ChildClient::strings(last, "questions"),
                          answers = ChildClient::strings(last, "answers");
        QCOMPARE(road->client->test().count(), int(questions.size()));
        for (int r = 0; r < questions.size(); ++r) {
            QCOMPARE(road->client->test().at(r).id, questions.at(r));
            QCOMPARE(road->client->test().at(r).answer, answers.at(r));
        }
        const int journaled = last.value(QStringLiteral("elapsed")).toInt();
        QVERIFY(session()->elapsed() >= journaled - 1);
        QVERIFY(session()->elapsed() <= journaled + 1 + resumed.elapsed() / 1000);
    }

    void aTestWhoseTimeRanOutIsSavedAtOnce()
    {
        // Left from the test before: the client vanishes, and the time runs out meanwhile.
        const QStringList answers = [&] {
            QStringList a;
            for (int r = 0; r < road->client->test().count(); ++r)
                a << road->client->test().at(r).answer;
            return a;
        }();
        const QString student = state().student().student.uid_stud, bank = road->client->test().discipline().uid_bank;
        const int limit = session()->limit();
        dropWindow();
        {
            AnswerJournal journal(road->journalFolder());
            journal.recordProgress(student, bank, qint64(limit + 40) * 1000, 0);
        }
        signIn("2610003", QStringLiteral("Смирнова"));
        QVERIFY(shownContains(QStringLiteral("The test time is up.")));
        QVERIFY(!session()->testRunning());
        QCOMPARE(storedResults("2610003", "INF 1202"), 1);
        const ResultSet saved = road->storedResults(student, "INF 1202");
        QCOMPARE(saved.text(0, u"uid_bank"), bank);
        QCOMPARE(saved.real(0, u"kp"), double(answers.size() - answers.count(QString())));
        QVERIFY(session()->journal().unfinished().empty());
        view::action(road->client->window, "disconnectAction")->trigger();
    }

    void staleEntriesGoAndOnlyTodaysResume_data()
    {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QString>("semester"); // empty: the bank's own, the current one
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("told");
        QTest::newRow("another semester")
            << QByteArray("MAT 1201") << QStringLiteral("{00000000-0000-0000-0000-0000000000ee}") << false << QString();
        QTest::newRow("result already stored") << QByteArray("INF 1202") << QString() << false << QString();
        QTest::newRow("not open today") << QByteArray("PHY 1203") << QString() << true
                                        << QStringLiteral("сегодня эту дисциплину сдавать нельзя");
    }

    void staleEntriesGoAndOnlyTodaysResume()
    {
        QFETCH(QByteArray, code);
        QFETCH(QString, semester);
        QFETCH(bool, kept);
        QFETCH(QString, told);
        const ResultSet bank = road->db().runText(
            QStringLiteral(
                "SELECT B.uid_bank, B.uid_semestr FROM LocalTable_BankDis B JOIN TableDis D ON D.uid_dis = B.uid_dis "
                "JOIN TableStudent S ON S.uid_otdelenie = B.uid_otdelenie WHERE D.code_dis_ru = :c AND S.iks = "
                "'2610003'"),
            {{QStringLiteral("c"), QString::fromLatin1(code)}});
        QCOMPARE(bank.rowCount(), 1);
        JournaledTest entry;
        entry.uid_stud = uidOf("2610003");
        entry.discipline.uid_bank = bank.text(0, u"uid_bank");
        entry.discipline.uid_semestr = semester.isEmpty() ? bank.text(0, u"uid_semestr") : semester;
        entry.discipline.namedis_ru = QString::fromLatin1(code);
        TestQuestion q;
        q.position = 1;
        q.answer = QStringLiteral("A");
        entry.questions = {q};
        {
            AnswerJournal(road->journalFolder()).begin(entry);
        }
        signIn("2610003", QStringLiteral("Смирнова"));
        QVERIFY(state().signedIn());
        QVERIFY(!session()->testRunning());
        const auto left = session()->journal().unfinished();
        QCOMPARE(
            std::any_of(left.begin(), left.end(),
                        [&](const JournaledTest &t) { return t.discipline.uid_bank == entry.discipline.uid_bank; }),
            kept);
        QCOMPARE(shownContains(QStringLiteral("«%1»").arg(entry.discipline.namedis_ru)), !told.isEmpty());
        if (!told.isEmpty())
            QVERIFY(shownContains(told));
        view::action(road->client->window, "disconnectAction")->trigger();
    }

    void aTestThatFailsTheCheckWaitsForTheOperator()
    {
        // A journal whose one question is none of the bank's: no draw of the template.
        const ResultSet bank = road->db().runText(QStringLiteral(
            "SELECT B.uid_bank, B.uid_semestr FROM LocalTable_BankDis B JOIN TableDis D ON D.uid_dis = B.uid_dis "
            "JOIN TableStudent S ON S.uid_otdelenie = B.uid_otdelenie WHERE D.code_dis_ru = 'MAT 1201' AND S.iks = "
            "'2610003'"));
        QCOMPARE(bank.rowCount(), 1);
        JournaledTest entry;
        entry.uid_stud = uidOf("2610003");
        entry.discipline.uid_bank = bank.text(0, u"uid_bank");
        entry.discipline.uid_semestr = bank.text(0, u"uid_semestr");
        entry.discipline.namedis_ru = QStringLiteral("Математика");
        entry.questions.resize(1);
        entry.questions.front().id = QStringLiteral("{00000000-0000-0000-0000-00000000dead}");
        {
            AnswerJournal(road->journalFolder()).begin(entry);
        }
        // In her language, with the Russian beneath for the invigilator.
        const QString told = QStringLiteral("e:The saved progress of the test of «Математика» failed its check and "
                                            "cannot go on. Ask the operator.\n\nСохранённый ход теста по дисциплине "
                                            "«Математика» не прошёл проверку и не может быть продолжен. Обратитесь к "
                                            "оператору.");
        signIn("2610003", QStringLiteral("Смирнова"));
        QVERIFY(state().signedIn());
        QVERIFY(!session()->testRunning());
        QCOMPARE(shown().count(told), 1);
        session()->journal().settle();
        QString error;
        const JournalContents kept = readJournal(road->journalFolder(), error);
        QCOMPARE(int(kept.setAside.size()), 1);
        QVERIFY2(kept.setAside.front().rejection.contains(QStringLiteral("вопроса 1 нет среди вопросов банка")),
                 qPrintable(kept.setAside.front().rejection));

        // Neither resumed nor drawn anew until the operator clears it.
        const auto chooseMathematics = [&] {
            road->choose([](DisciplineChooserDialog &c) {
                QTest::mouseClick(c.runButton(Road::rowOf(c, "MAT 1201")), Qt::LeftButton);
            });
        };
        chooseMathematics();
        QVERIFY(!session()->testRunning());
        QCOMPARE(shown().count(told), 2);
        QProcess tool;
        tool.start(QStringLiteral(QUIZ_TOOL_PATH),
                   {QStringLiteral("journal"), QStringLiteral("clear"), QStringLiteral("--student"), entry.uid_stud,
                    QStringLiteral("--bank"), entry.discipline.uid_bank, QStringLiteral("--data-folder"),
                    road->journalFolder()});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        chooseMathematics();
        QVERIFY(session()->testRunning());
        QCOMPARE(shown().count(told), 2);
        dropWindow();
    }

    void anUnreadableJournalNeverKeepsAStudentOut()
    {
        dropWindow();
        QFile file(QDir(road->journalFolder()).filePath(QStringLiteral("journal.sqlite")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("not a journal at all ").repeated(300));
        file.close();
        signIn("2610001", QStringLiteral("Иванов"));
        QVERIFY(state().signedIn());
        QVERIFY(shownContains(QStringLiteral("i:Сохранённый ход теста на этом компьютере не удалось прочитать")));
        QVERIFY(!QDir(road->journalFolder()).entryList({QStringLiteral("journal.sqlite.unreadable-*")}).isEmpty());
        // A new test is journaled in a fresh file.
        road->choose([](DisciplineChooserDialog &c) {
            QTest::mouseClick(c.runButton(Road::rowOf(c, "MAT 1201")), Qt::LeftButton);
        });
        QVERIFY(session()->testRunning());
        session()->journal().settle();
        QCOMPARE(int(AnswerJournal(road->journalFolder()).unfinished(state().student().student.uid_stud).size()), 1);
    }
};

QUIZ_MAIN_WITH_CHILD_CLIENTS(TestResume)

#include "tst_resume.moc"
