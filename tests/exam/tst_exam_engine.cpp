// The exam engine without a window: the whole road driven through its calls and signals against
// the embedded database, and against the TDS stand-in for a slow or gone server.

#include "journal_read.h"
#include "demo_bank.h"
#include "exam_driver.h"
#include "fixture_db.h"
#include "recorded_calls.h"
#include "standin.h"

#include "data/credentials_file.h"
#include "exam/exam_engine.h"
#include "journal/answer_journal.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kQuestions = 3;
const QString kIks = QStringLiteral("1234567"), kSurname = QStringLiteral("Иванов");

// The stand-in answering as the embedded database did, and a program folder naming it.
struct StandInRoad
{
    explicit StandInRoad(const std::vector<RecordedCall> &calls) : server(standInScript(calls))
    {
        // A file that cannot be written shows as the test's failure to connect.
        if (server.port() != 0)
            written =
                writeCredentialsFile(folder.filePath(QStringLiteral("Student.cert")), standInCredentials(server.port()))
                    .ok();
    }
    QString programFolder() const { return folder.path() + u'/'; }

    StandIn server;
    bool written = false;
    QTemporaryDir folder;
};

} // namespace

class TestExamEngine : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDb> f;

    std::unique_ptr<Exam> exam(DatabaseFactory factory = {}, const QString &folder = {})
    {
        return std::make_unique<Exam>(examSetupIn(folder.isEmpty() ? f->folder() : folder),
                                      factory ? std::move(factory) : f->factory());
    }

    // Connect and sign in: the student's card and history come.
    void signIn(Exam &e) { e.signIn(kIks, kSurname); }

    // Today's list, its first discipline started, every document here.
    void startTest(Exam &e)
    {
        signIn(e);
        QSignalSpy listed(&e.engine, &ExamEngine::disciplinesRead);
        e.engine.choose();
        QTRY_COMPARE_WITH_TIMEOUT(listed.size(), 1, 30000);
        e.engine.start(0);
        QTRY_VERIFY_WITH_TIMEOUT(e.engine.testRunning(), 30000);
        QVERIFY(e.settle());
    }

    // Every question answered: "A" for a choice, a typed one with spaces around it.
    void answerAll(Exam &e)
    {
        for (int r = 0; r < e.engine.test()->count(); ++r)
            e.engine.answer(r, isChoice(e.engine.test()->at(r).kind) ? QStringLiteral("A") : QStringLiteral("  7 "));
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<FixtureDb>();
        addTodaysDemoBank(*f, kQuestions);
        addOneGradeScale(*f);
        // One question is answered by typing.
        f->db().runText(QStringLiteral("UPDATE LocalTable_DocumentPart SET typeshab = 200 WHERE idvop = 3"));
    }

    // Connect, sign in, choose, start, answer and finish: the result row stored with the answers.
    void wholeRoad()
    {
        auto e = exam();
        startTest(*e);
        const QList<ExamQuestion> handed = [&] {
            QList<ExamQuestion> out;
            for (const TestQuestion &q : e->engine.test()->questions())
                out << ExamQuestion{q.position, q.number, q.id, q.topic, q.kind, q.answer, q.hasDocument()};
            return out;
        }();
        QCOMPARE(handed.size(), kQuestions);
        answerAll(*e);
        e->engine.finish();
        QVERIFY(e->settle());
        QCOMPARE(e->asked, QStringList{QStringLiteral("Завершить тест досрочно.")});
        QCOMPARE(e->ended.size(), 1);
        QCOMPARE(e->ended.first().at(0).value<ExamEnd>(), ExamEnd::Stored);
        QCOMPARE(e->engine.state(), ExamState::SignedIn);
        QCOMPARE(f->count("LocalTable_Res"), 1);
        const ResultSet stored = f->db().runText(QStringLiteral("SELECT uid_stud, detailres FROM LocalTable_Res"));
        QCOMPARE(stored.text(0, u"uid_stud"), mini::student);
        QVERIFY(stored.bytes(0, u"detailres").contains("VashOtv=\"A\""));
        QVERIFY(stored.bytes(0, u"detailres").contains("VashOtv=\"7\""));
        QVERIFY2(e->said().contains(QStringLiteral("Результат сохранён")), qPrintable(e->said()));
    }

    // A reply that fails by a programming error is told as an outcome, and the engine goes on.
    void aFailingReplyIsToldAndTheEngineGoesOn()
    {
        auto e = exam();
        e->engine.database().submit(
            &e->engine, [](MainConnection &) { return 1; }, [](int) { throw std::runtime_error("bad reply"); });
        QTRY_VERIFY(!e->failures.isEmpty());
        const Outcome failed = e->failures.first().at(0).value<Outcome>();
        QCOMPARE(failed.code, OutcomeCode::UnexpectedFailure);
        QCOMPARE(describe(failed), QStringLiteral("bad reply"));
        signIn(*e);
    }

    // The one rule of a typed answer: what is kept and judged has no spaces around it.
    void aTypedAnswerIsTrimmed()
    {
        auto e = exam();
        startTest(*e);
        int typed = -1;
        for (int r = 0; r < e->engine.test()->count(); ++r)
            if (e->engine.test()->at(r).kind == QuestionKind::Typed)
                typed = r;
        QVERIFY(typed >= 0);
        QSignalSpy changed(&e->engine, &ExamEngine::answerChanged);
        e->engine.answer(typed, QStringLiteral("  42 \t"));
        QCOMPARE(e->engine.test()->at(typed).answer, QStringLiteral("42"));
        QCOMPARE(changed.last().at(1).toString(), QStringLiteral("42"));
    }

    // The timer turns red in the last minute, or the last tenth of the time when that is shorter.
    void theTimerTurnsRed_data()
    {
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("late");
        QTest::newRow("start of an hour") << 0 << 3600 << false;
        QTest::newRow("61 s left") << 3539 << 3600 << false;
        QTest::newRow("the last minute") << 3540 << 3600 << true;
        QTest::newRow("short test: the last tenth") << 81 << 100 << false;
        QTest::newRow("short test: 10 s left") << 90 << 100 << true;
        QTest::newRow("over the limit") << 130 << 100 << true;
        QTest::newRow("no limit") << 500 << 0 << false;
        QTest::newRow("the largest limit") << 0 << 2147483647 << false;
        QTest::newRow("the largest limit: the last minute") << 2147483587 << 2147483647 << true;
    }
    void theTimerTurnsRed()
    {
        QFETCH(int, elapsed);
        QFETCH(int, limit);
        QTEST(timeRunningOut(elapsed, limit), "late");
    }

    // A clock reset for the next test holds none of the last one's time.
    void aResetClockHoldsNoTime()
    {
        TestClock clock;
        qint64 ms = 0;
        clock.setClock([&] { return ms; });
        clock.start(100, true, 50'000);
        ms = 10'000;
        clock.tick();
        QCOMPARE(clock.elapsed(), 60);
        clock.reset();
        QCOMPARE(clock.elapsed(), 0);
        QCOMPARE(clock.elapsedMs(), 0);
        QCOMPARE(clock.limit(), 0);
    }

    // The clock's value carries it: late near the end of a running test.
    void theClockSaysWhenItIsLate()
    {
        auto e = exam();
        qint64 ms = 0;
        e->engine.setClock([&] { return ms; });
        startTest(*e);
        QSignalSpy clock(&e->engine, &ExamEngine::clockChanged);
        const int limit = e->engine.limit();
        QVERIFY(limit > 0);
        ms = 1000;
        e->engine.tick();
        QVERIFY(!clock.last().at(0).value<ExamClock>().late);
        ms = qint64(limit - 1) * 1000;
        e->engine.tick();
        QVERIFY(clock.last().at(0).value<ExamClock>().late);
        QVERIFY(e->engine.clock().late);
    }

    // A client killed during a test: the next engine on the same folder resumes it at sign-in,
    // with the same questions and the answer given.
    void resumeAfterAKill()
    {
        QStringList drawn;
        {
            auto first = exam();
            startTest(*first);
            for (const TestQuestion &q : first->engine.test()->questions())
                drawn << q.id;
            first->engine.answer(0, QStringLiteral("A"));
            first->engine.journal().settle();
        } // gone without a word, as a killed client
        auto second = exam();
        QSignalSpy started(&second->engine, &ExamEngine::testStarted);
        second->engine.connectToDatabase();
        QTRY_COMPARE_WITH_TIMEOUT(second->engine.state(), ExamState::Connected, 30000);
        second->engine.signIn(kIks, kSurname);
        QTRY_VERIFY_WITH_TIMEOUT(second->engine.testRunning(), 30000);
        QVERIFY2(second->said().contains(QStringLiteral("Найден незавершённый тест")), qPrintable(second->said()));
        QCOMPARE(started.size(), 1);
        const QList<ExamQuestion> questions = started.first().at(1).value<QList<ExamQuestion>>();
        QStringList resumed;
        for (const ExamQuestion &q : questions)
            resumed << q.id;
        QCOMPARE(resumed, drawn);
        QCOMPARE(questions.first().answer, QStringLiteral("A"));
    }

    // Today's list comes with the work settings as they stand now, not as they were at connect.
    void theListReadsTheWorkSettingsAgain()
    {
        auto e = exam();
        signIn(*e);
        f->db().runText(QStringLiteral("UPDATE TableWorkProcent SET timer_vop = 77"));
        QSignalSpy listed(&e->engine, &ExamEngine::disciplinesRead);
        e->engine.choose();
        QTRY_COMPARE_WITH_TIMEOUT(listed.size(), 1, 30000);
        QCOMPARE(e->engine.context().work.secondsPerQuestion, 77);
    }

    // A surname that is not the student's lets nobody in, and says why.
    void aSignInThatFailsItsChecksLetsNobodyIn()
    {
        auto e = exam();
        e->engine.connectToDatabase();
        QTRY_COMPARE_WITH_TIMEOUT(e->engine.state(), ExamState::Connected, 30000);
        e->engine.signIn(kIks, QStringLiteral("Петров"));
        QVERIFY(e->settle());
        QCOMPARE(e->engine.state(), ExamState::Connected);
        QVERIFY(!e->engine.signedIn());
        QVERIFY(!e->failures.isEmpty());
        QVERIFY(!describe(e->failures.last().at(0).value<Outcome>()).isEmpty());
    }

    // One student, one client: a second engine of the same journal folder refuses them.
    void aSecondClientOfTheStudentIsRefused()
    {
        auto first = exam();
        signIn(*first);
        auto second = exam();
        second->engine.connectToDatabase();
        QTRY_COMPARE_WITH_TIMEOUT(second->engine.state(), ExamState::Connected, 30000);
        second->engine.signIn(kIks, kSurname);
        QVERIFY(second->settle());
        QCOMPARE(second->engine.state(), ExamState::Disconnected);
        QVERIFY2(second->said().contains(QStringLiteral("уже вошёл в программу в другом окне")),
                 qPrintable(second->said()));
        QCOMPARE(first->engine.state(), ExamState::SignedIn);
    }

    // At a second a round trip the first question's document takes its time: the clock starts
    // once it is here, not while the student waits for it.
    void theClockWaitsForTheFirstDocument()
    {
        std::vector<RecordedCall> calls;
        {
            auto learning = exam(recordingFactory(*f, calls));
            startTest(*learning);
        }
        const auto road = std::make_unique<StandInRoad>(calls);
        QVERIFY(road->server.port() != 0);
        QVERIFY(road->written);
        StandIn &server = road->server;
        auto e = exam(freeTdsFactory(kShortDeadlines), road->programFolder());
        // Slow from the draw's answer on: the documents come a second apart.
        QObject::connect(&e->engine, &ExamEngine::stateChanged, &e->engine, [&](ExamState state) {
            if (state == ExamState::InTest)
                server.setDelay(1500);
        });
        QSignalSpy arrived(&e->engine, &ExamEngine::documentArrived);
        signIn(*e);
        QSignalSpy listed(&e->engine, &ExamEngine::disciplinesRead);
        e->engine.choose();
        QTRY_COMPARE_WITH_TIMEOUT(listed.size(), 1, 30000);
        e->engine.start(0);
        QTRY_VERIFY_WITH_TIMEOUT(e->engine.testRunning(), 30000);
        const int first = e->engine.focusedRow();
        QVERIFY(!e->engine.test()->at(first).hasDocument());
        QVERIFY(!e->engine.clock().ticking);
        QTest::qWait(1100);
        QCOMPARE(e->engine.clock().elapsed, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!arrived.isEmpty(), 30000);
        QCOMPARE(arrived.first().at(0).toInt(), first);
        QVERIFY(e->engine.clock().ticking);
    }

    // The server gone at the finish: the result is kept, and stored when the server is back,
    // also while the student still reads the notice (a box that holds its own event loop).
    void aKeptResultIsStoredWhileItsNoticeIsOpen()
    {
        std::vector<RecordedCall> calls;
        {
            auto learning = exam(recordingFactory(*f, calls));
            startTest(*learning);
            answerAll(*learning);
            learning->engine.finish();
            QVERIFY(learning->settle());
            QCOMPARE(f->count("LocalTable_Res"), 1);
        }
        const auto road = std::make_unique<StandInRoad>(calls);
        QVERIFY(road->server.port() != 0);
        QVERIFY(road->written);
        StandIn &server = road->server;
        auto e = exam(freeTdsFactory(kShortDeadlines), road->programFolder());
        startTest(*e);
        answerAll(*e);
        server.setGone(true);
        bool storedWhileOpen = false;
        QObject::connect(&e->engine, &ExamEngine::testEnded, &e->engine, [&](ExamEnd end) {
            if (end != ExamEnd::Kept)
                return;
            // The student leaves the notice open; meanwhile the server comes back.
            server.setGone(false);
            QEventLoop box;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &box, [&] {
                if (!server.log(QStringLiteral("stored")).isEmpty())
                    box.quit();
            });
            poll.start(50);
            QTimer::singleShot(20000, &box, &QEventLoop::quit);
            box.exec();
            storedWhileOpen = !server.log(QStringLiteral("stored")).isEmpty();
        });
        e->engine.finish();
        QTRY_VERIFY_WITH_TIMEOUT(!e->ended.isEmpty(), 60000);
        QCOMPARE(e->ended.first().at(0).value<ExamEnd>(), ExamEnd::Kept);
        QVERIFY2(storedWhileOpen, qPrintable(e->said()));
        QVERIFY(e->settle());
        QString unreadable;
        QVERIFY(readJournal(examSetupIn(road->programFolder()).journalFolder, unreadable).pending.empty());
    }
};

QTEST_GUILESS_MAIN(TestExamEngine)
#include "tst_exam_engine.moc"
