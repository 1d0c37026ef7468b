// A journaled test goes on only when it is a draw the discipline's template could have made and
// its elapsed time kept up with the wall clock: journals the client wrote, edited in the file as
// a student might, read back and checked against a real bank.

#include "fixture_db.h"

#include "assembly/discipline_chooser.h"
#include "assembly/question_draw.h"
#include "assembly/test_start.h"
#include "data/sqlite_connection.h"
#include "journal/answer_journal.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

const QString kByTopicsKind = guid(62);

} // namespace

class TestResumeCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDb> f;
    std::unique_ptr<MainConnection> connection;
    SignedInStudent student;
    QTemporaryDir dir;

    QString folder() const { return dir.filePath(QStringLiteral("journal")); }

    // Bank n with five questions of each level 1..4, topics "Первая" and "Вторая" in turn.
    void bankWithQuestions(int n)
    {
        BankOptions options;
        options.n = n;
        options.controlDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"));
        addLevelQuestions(*f, addBank(*f, options), n, 5);
    }

    ResultSet today()
    {
        DisciplineChooser chooser(student, StudyContext{});
        if (!chooser.load(*connection))
            return {};
        return chooser.rows();
    }

    // The row of bank n in today's list.
    static int rowOf(const ResultSet &rows, int n)
    {
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.text(r, u"uid_bank") == guid(1000 + n))
                return r;
        return -1;
    }

    // A question of bank n that the test does not hold, matching as asked.
    QString otherQuestion(int n, const std::vector<TestQuestion> &test,
                          const std::function<bool(const Candidate &)> &fits)
    {
        const Result<std::vector<Candidate>> bank = loadCandidates(*connection, guid(1000 + n));
        for (const Candidate &c : *bank)
            if (fits(c) && std::none_of(test.begin(), test.end(), [&](const TestQuestion &q) { return q.id == c.id; }))
                return c.id;
        return {};
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<FixtureDb>();
        fillMiniInstitution(*f);
        bankWithQuestions(1);
        bankWithQuestions(2);
        f->insert("TableViborka", {{"uid_vib", kByTopicsKind}, {"nameviborka_ru", kByTopics}});
        student = {};
        student.student.uid_stud = mini::student;
        student.student.num_kurs = 2;
        student.trajectory.uid_traj = mini::trajectory;
        student.trajectory.nameotdelenie_ru = QStringLiteral("русское");
        connection = std::make_unique<MainConnection>(f->factory());
        QDir(folder()).removeRecursively();
    }

    void aJournalGoesOnOnlyAsTheTemplateCouldDrawIt_data()
    {
        QTest::addColumn<bool>("byTopics");
        QTest::addColumn<QString>("change"); // to the journaled questions
        QTest::addColumn<int>("startedAgo"); // s: this run of the test began, by the wall clock
        QTest::addColumn<int>("resumedAt");  // s of elapsed time at that start (0: a new test)
        QTest::addColumn<int>("committedAgo");
        QTest::addColumn<int>("elapsed");       // s, as the client wrote it
        QTest::addColumn<int>("editedElapsed"); // s written over it in the file, -1 for none
        QTest::addColumn<QString>("refused");   // a part of why, empty when it goes on

        QTest::newRow("as drawn") << false << QString() << 300 << 0 << 0 << 300 << -1 << QString();
        QTest::newRow("as drawn, by topics") << true << QString() << 300 << 0 << 0 << 300 << -1 << QString();
        QTest::newRow("one question fewer") << false << QStringLiteral("drop last") << 300 << 0 << 0 << 300 << -1
                                            << QStringLiteral("вопросов 9, а шаблон выборки составляет тест не "
                                                              "меньше чем из 10");
        QTest::newRow("a question twice") << false << QStringLiteral("repeat first") << 300 << 0 << 0 << 300 << -1
                                          << QStringLiteral("вопрос 2 повторяется");
        QTest::newRow("a question of another level")
            << false << QStringLiteral("other level") << 300 << 0 << 0 << 300 << -1
            << QStringLiteral("сверх того, что шаблон выборки берёт вопросов его баллов и темы");
        QTest::newRow("a question of another topic")
            << true << QStringLiteral("other topic") << 300 << 0 << 0 << 300 << -1
            << QStringLiteral("сверх того, что шаблон выборки берёт вопросов его баллов и темы");
        QTest::newRow("a question of another bank")
            << false << QStringLiteral("other bank") << 300 << 0 << 0 << 300 << -1
            << QStringLiteral("вопроса 1 нет среди вопросов банка дисциплины");
        QTest::newRow("elapsed lowered below the wall clock") << false << QString() << 400 << 0 << 0 << 400 << 200
                                                              << QStringLiteral("по журналу прошло 200 с, а по "
                                                                                "часам компьютера за время работы "
                                                                                "программы с тестом — 400 с");
        QTest::newRow("elapsed within a minute of it")
            << false << QString() << 400 << 0 << 0 << 400 << 345 << QString();
        QTest::newRow("elapsed at the limit, long after")
            << false << QString() << 2000 << 0 << 0 << 450 << -1 << QString();
        QTest::newRow("the wall clock set back a little")
            << false << QString() << 0 << 0 << 30 << 300 << -1 << QString();
        // Or the start moved after the last write in the file, to pass as a clock set back.
        QTest::newRow("the last write an hour before the start")
            << false << QString() << 0 << 0 << 3600 << 300 << -1 << QStringLiteral("время в журнале не сходится");
        QTest::newRow("the last write taken out") << false << QStringLiteral("forget the last write") << 400 << 0 << 0
                                                  << 400 << 5 << QStringLiteral("нет времени начала");
        QTest::newRow("both times taken out, as an older journal")
            << false << QStringLiteral("forget both times") << 400 << 0 << 0 << 400 << -1 << QString();
        // Resumed 100 s ago at 300 s: the hours it was down do not count, the 100 s since do.
        QTest::newRow("resumed") << false << QString() << 100 << 300 << 0 << 400 << -1 << QString();
        QTest::newRow("resumed, elapsed lowered")
            << false << QString() << 100 << 300 << 0 << 400 << 310 << QStringLiteral("по журналу прошло 310 с");
    }

    void aJournalGoesOnOnlyAsTheTemplateCouldDrawIt()
    {
        QFETCH(bool, byTopics);
        QFETCH(QString, change);
        QFETCH(int, startedAgo);
        QFETCH(int, resumedAt);
        QFETCH(int, committedAgo);
        QFETCH(int, elapsed);
        QFETCH(int, editedElapsed);
        QFETCH(QString, refused);
        if (byTopics)
            f->db().runText(
                QStringLiteral(
                    "UPDATE LocalTable_Vib SET uid_vib = '%1', B1 = 2, B2 = 2, B3 = 0, B4 = 0, DetailViborka = "
                    "'<V><T tema=\"Первая\" b1=\"1\" b2=\"1\" b3=\"0\" b4=\"0\" countb1=\"9\" countb2=\"9\" "
                    "countb3=\"0\" "
                    "countb4=\"0\"/><T tema=\"Вторая\" b1=\"1\" b2=\"1\" b3=\"0\" b4=\"0\" countb1=\"9\" countb2=\"9\" "
                    "countb3=\"0\" countb4=\"0\"/></V>'")
                    .arg(kByTopicsKind));
        const ResultSet rows = today();
        const int row = rowOf(rows, 1);
        QVERIFY(row >= 0);
        QRandomGenerator random(7);
        const Result<StartResult> started = startTest(*connection, rows, row, random);
        QVERIFY(started && started->outcome == StartOutcome::Started);
        const std::vector<TestQuestion> &drawn = started->test.questions;

        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QString bank = started->test.discipline.uid_bank;
        {
            AnswerJournal journal(folder());
            JournaledTest t;
            t.uid_stud = student.student.uid_stud;
            t.discipline = started->test.discipline;
            t.questions = drawn;
            t.runStarted = now.addSecs(-startedAgo - (resumedAt > 0 ? 7200 : 0));
            journal.begin(t);
            if (resumedAt > 0)
                journal.recordResume(t.uid_stud, bank, qint64(resumedAt) * 1000, now.addSecs(-startedAgo));
            journal.recordAnswer(t.uid_stud, bank, 0, QStringLiteral("B"), 1000, now.addSecs(-startedAgo));
            journal.recordProgress(t.uid_stud, bank, qint64(elapsed) * 1000, 0, true, now.addSecs(-committedAgo));
        }
        {
            // The file as a student could edit it.
            const TestQuestion &first = drawn.front();
            SqliteConnection file(QDir(folder()).filePath(QStringLiteral("journal.sqlite")), SQLITE_OPEN_READWRITE);
            const auto replaceFirst = [&](const QString &id) {
                QVERIFY(!id.isEmpty());
                SqliteStatement(file.get(), "UPDATE question SET uid_vop = ? WHERE row = 0").bind(id).step();
            };
            if (change == u"drop last")
                file.exec("DELETE FROM question WHERE row = (SELECT max(row) FROM question)");
            else if (change == u"repeat first")
                file.exec("UPDATE question SET uid_vop = (SELECT uid_vop FROM question WHERE row = 0) WHERE row = 1");
            else if (change == u"other level")
                replaceFirst(otherQuestion(1, drawn, [&](const Candidate &c) { return c.points != first.points; }));
            else if (change == u"other topic")
                replaceFirst(otherQuestion(
                    1, drawn, [&](const Candidate &c) { return c.points == first.points && c.topic != first.topic; }));
            else if (change == u"other bank")
                replaceFirst(otherQuestion(2, drawn, [&](const Candidate &c) { return c.points == first.points; }));
            else if (change == u"forget the last write")
                file.exec("UPDATE test SET committed_ms = NULL");
            else if (change == u"forget both times")
                file.exec("UPDATE test SET committed_ms = NULL, run_started_ms = NULL");
            else
                QVERIFY(change.isEmpty());
            if (editedElapsed >= 0)
                SqliteStatement(file.get(), "UPDATE test SET elapsed_ms = ?").bind(qint64(editedElapsed) * 1000).step();
        }
        const std::vector<JournaledTest> back = AnswerJournal(folder()).unfinished(student.student.uid_stud);
        QCOMPARE(int(back.size()), 1);

        const Result<RestoredTest> restored = restoreTest(*connection, rows, row, back.front());
        QVERIFY2(restored, qPrintable(describe(restored.failure())));
        const QString why = restored->refusal ? describe(*restored->refusal) : QString();
        QVERIFY2(why.contains(refused), qPrintable(why));
        QCOMPARE(restored->outcome, refused.isEmpty() ? RestoreOutcome::Restored : RestoreOutcome::Refused);
        if (!refused.isEmpty())
            return;
        // The same questions in the same order, keys from the bank, the answer from the journal.
        QCOMPARE(restored->test.questions.size(), drawn.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            QCOMPARE(restored->test.questions[i].id, drawn[i].id);
            QCOMPARE(restored->test.questions[i].key, QStringLiteral("A"));
            QCOMPARE(restored->test.questions[i].points, drawn[i].points);
        }
        QCOMPARE(restored->test.questions.front().answer, QStringLiteral("B"));
        QCOMPARE(timeLimitSeconds(restored->test.discipline), 45 * 10);
    }

    void theLimitIsTheDatabasesNotTheJournals()
    {
        const ResultSet before = today();
        QRandomGenerator random(3);
        const Result<StartResult> started = startTest(*connection, before, rowOf(before, 1), random);
        QVERIFY(started && started->outcome == StartOutcome::Started);
        JournaledTest t;
        t.discipline = started->test.discipline;
        t.questions = started->test.questions;
        t.limitSeconds = 99999;
        f->db().runText(QStringLiteral("UPDATE LocalTable_TrajectoryDis SET timer_vop = 30"));
        const ResultSet rows = today();
        const Result<RestoredTest> restored = restoreTest(*connection, rows, rowOf(rows, 1), t);
        QVERIFY(restored && restored->outcome == RestoreOutcome::Restored);
        QCOMPARE(timeLimitSeconds(restored->test.discipline), 30 * 10);
    }
};

QTEST_GUILESS_MAIN(TestResumeCheck)
#include "tst_resume_check.moc"
