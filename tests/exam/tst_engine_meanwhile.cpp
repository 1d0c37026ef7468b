// What comes meanwhile: a kept result stored during the next test, a notice that holds its own
// event loop, a question read while the first one's document is missing, an answer given in the
// second after the limit. On the embedded database, made to fail as a server that is gone.

#include "demo_bank.h"
#include "exam_driver.h"
#include "fixture_db.h"

#include "exam/exam_engine.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>

namespace {

const QString kIks = QStringLiteral("1234567"), kSurname = QStringLiteral("Иванов");

// What of the server is out of reach; read on the database worker's thread.
struct Outage
{
    std::atomic<bool> results{false};   // no result can be stored
    std::atomic<bool> documents{false}; // no question's document can be read
    std::mutex lock;
    std::set<QString> missingDocuments; // questions whose documents cannot be read
};

// The embedded database failing as an unreachable server where the outage says.
class OutageDatabase : public Database
{
public:
    OutageDatabase(std::unique_ptr<Database> inner, Outage &outage) : inner_(std::move(inner)), outage_(outage) {}
    Dialect dialect() const override { return inner_->dialect(); }
    ResultSet run(Statement s, const Params &p) override
    {
        check(s, p);
        return inner_->run(s, p);
    }
    void read(Statement s, const Params &p, RowReader &r) override
    {
        check(s, p);
        inner_->read(s, p, r);
    }
    void probe() override { inner_->probe(); }
    void runScript(const QString &sql) override { inner_->runScript(sql); }

private:
    [[noreturn]] static void unreachable()
    {
        DatabaseError e(-1, QStringLiteral("the server is gone"));
        e.serverUnavailable = true;
        throw e;
    }
    void check(Statement s, const Params &p)
    {
        if (s == Statement::InsertResult && outage_.results)
            unreachable();
        if (s != Statement::QuestionDocument)
            return;
        if (outage_.documents)
            unreachable();
        std::lock_guard held(outage_.lock);
        if (outage_.missingDocuments.count(canonicalGuid(p.value(u"uid_vop").toString())))
            unreachable();
    }
    std::unique_ptr<Database> inner_;
    Outage &outage_;
};

} // namespace

class TestEngineMeanwhile : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDb> f;
    Outage outage;
    QString secondBank;

    std::unique_ptr<Exam> exam(bool kiosk = false)
    {
        ClientSetup setup = examSetupIn(f->folder());
        setup.kiosk = kiosk;
        return std::make_unique<Exam>(setup, [inner = f->factory(), this](const Credentials &c) {
            return std::make_unique<OutageDatabase>(inner(c), outage);
        });
    }

    // Today's row of bank (the second discipline, or the other one), or -1.
    int rowOf(Exam &e, bool second)
    {
        QSignalSpy listed(&e.engine, &ExamEngine::disciplinesRead);
        e.engine.choose();
        if (!listed.wait(30000))
            return -1;
        const ResultSet rows = listed.first().at(0).value<ResultSet>();
        for (int r = 0; r < rows.rowCount(); ++r)
            if ((canonicalGuid(rows.text(r, u"uid_bank")).compare(canonicalGuid(secondBank), Qt::CaseInsensitive) ==
                 0) == second)
                return r;
        return -1;
    }

    void start(Exam &e, bool second)
    {
        const int row = rowOf(e, second);
        QVERIFY(row >= 0);
        e.engine.start(row);
        QTRY_VERIFY_WITH_TIMEOUT(e.engine.testRunning(), 30000);
    }

private Q_SLOTS:
    void init()
    {
        outage.results = false;
        outage.documents = false;
        outage.missingDocuments.clear();
        f = std::make_unique<FixtureDb>();
        addTodaysDemoBank(*f, 3);
        addOneGradeScale(*f);
        BankOptions second;
        second.n = 2;
        second.controlDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"));
        second.name = QStringLiteral("Вторая дисциплина");
        second.code = QStringLiteral("D-2");
        secondBank = addBank(*f, second);
        addLevelQuestions(*f, secondBank, 2, 1);
        f->db().runText(QStringLiteral("UPDATE LocalTable_Vib SET B1 = 1, B2 = 1, B3 = 1, B4 = 1, allvop = 4 "
                                       "WHERE uid_bank = '%1'")
                            .arg(secondBank));
    }

    // A result kept while the server was gone is stored during the student's next test: they
    // read its summary, and the test they take goes on.
    void aKeptResultStoredDuringTheNextTestLeavesItRunning_data()
    {
        QTest::addColumn<bool>("kiosk");
        QTest::newRow("desktop") << false;
        QTest::newRow("exam session") << true;
    }
    void aKeptResultStoredDuringTheNextTestLeavesItRunning()
    {
        QFETCH(bool, kiosk);
        auto e = exam(kiosk);
        e->signIn(kIks, kSurname);
        start(*e, false);
        QVERIFY(e->settle());
        outage.results = true;
        e->engine.finish();
        QTRY_VERIFY_WITH_TIMEOUT(!e->ended.isEmpty(), 30000);
        QCOMPARE(e->ended.last().at(0).value<ExamEnd>(), ExamEnd::Kept);
        start(*e, true);
        e->ended.clear();
        e->notices.clear();
        outage.results = false; // the retry stores it now
        QTRY_COMPARE_WITH_TIMEOUT(f->count("LocalTable_Res"), 1, 30000);
        QVERIFY(e->settle());
        QVERIFY2(e->said().contains(QStringLiteral("Результат сохранён")), qPrintable(e->said()));
        QVERIFY(e->engine.testRunning());
        QCOMPARE(e->engine.test()->discipline().uid_bank.compare(secondBank, Qt::CaseInsensitive), 0);
        QVERIFY(e->ended.isEmpty());
    }

    // The student signs out while "test resumed" is still open: that test waits for their next
    // sign-in, and nothing runs meanwhile.
    void aSignOutWhileTheResumeIsToldLeavesTheTestForLater()
    {
        {
            auto first = exam();
            first->signIn(kIks, kSurname);
            start(*first, false);
            first->engine.answer(0, QStringLiteral("A"));
            first->engine.journal().settle();
        } // gone without a word, as a killed client
        auto e = exam();
        bool signedOut = false;
        QObject::connect(&e->engine, &ExamEngine::notice, &e->engine, [&](const Outcome &o) {
            if (o.code == OutcomeCode::ExamResumed && !std::exchange(signedOut, true))
                e->engine.signOut();
        });
        QSignalSpy started(&e->engine, &ExamEngine::testStarted);
        e->engine.connectToDatabase();
        QTRY_COMPARE_WITH_TIMEOUT(e->engine.state(), ExamState::Connected, 30000);
        e->engine.signIn(kIks, kSurname);
        QTRY_VERIFY_WITH_TIMEOUT(signedOut, 30000);
        QVERIFY(e->settle());
        QCOMPARE(e->engine.state(), ExamState::Disconnected);
        QVERIFY(started.isEmpty());
        e->engine.connectToDatabase();
        QTRY_COMPARE_WITH_TIMEOUT(e->engine.state(), ExamState::Connected, 30000);
        e->engine.signIn(kIks, kSurname);
        QTRY_VERIFY_WITH_TIMEOUT(e->engine.testRunning(), 30000);
        QCOMPARE(e->engine.test()->at(0).answer, QStringLiteral("A"));
    }

    // The first question's document cannot be read; the student moves to another one, which
    // comes: the time runs from then.
    void theClockStartsWithTheDocumentOfTheQuestionInView()
    {
        auto e = exam();
        e->signIn(kIks, kSurname);
        outage.documents = true; // none comes before the first one is missing for good
        start(*e, false);
        {
            std::lock_guard held(outage.lock);
            outage.missingDocuments.insert(canonicalGuid(e->engine.test()->at(0).id));
        }
        outage.documents = false;
        QSignalSpy arrived(&e->engine, &ExamEngine::documentArrived);
        const int last = e->engine.test()->count() - 1;
        e->engine.focus(last);
        QTRY_VERIFY_WITH_TIMEOUT(!arrived.isEmpty(), 30000);
        QCOMPARE(arrived.first().at(0).toInt(), last);
        QVERIFY(!e->engine.test()->at(0).hasDocument());
        QVERIFY(e->engine.clock().ticking);
    }

    // In the second between the limit and the timer's next tick nothing is early any more: an
    // answer is not taken, nobody is asked, and the result says the time ran out.
    void nothingIsTakenAfterTheLimit_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("an answer") << QStringLiteral("answer");
        QTest::newRow("finish") << QStringLiteral("finish");
        QTest::newRow("closing") << QStringLiteral("close");
    }
    void nothingIsTakenAfterTheLimit()
    {
        QFETCH(QString, action);
        auto e = exam();
        qint64 ms = 0;
        e->engine.setClock([&] { return ms; });
        e->signIn(kIks, kSurname);
        start(*e, true);
        QVERIFY(e->settle());
        QVERIFY(e->engine.clock().ticking);
        QSignalSpy closing(&e->engine, &ExamEngine::closeWanted);
        ms = qint64(e->engine.limit()) * 1000 + 900;
        if (action == u"answer") {
            e->engine.answer(0, QStringLiteral("B"));
            QCOMPARE(e->engine.test()->at(0).answer, QString());
        } else if (action == u"finish") {
            e->engine.finish();
        } else {
            QVERIFY(!e->engine.closeRequested());
        }
        QVERIFY(e->settle());
        QCOMPARE(e->asked, QStringList());
        QVERIFY2(e->said().contains(QStringLiteral("Время теста истекло.\nРезультат сохранён.")),
                 qPrintable(e->said()));
        QCOMPARE(f->count("LocalTable_Res"), 1);
        const ResultSet stored = f->db().runText(QStringLiteral("SELECT detailres FROM LocalTable_Res"));
        QVERIFY(!stored.bytes(0, u"detailres").contains("VashOtv=\"B\""));
        QCOMPARE(closing.isEmpty(), action != u"close");
    }
};

QTEST_GUILESS_MAIN(TestEngineMeanwhile)
#include "tst_engine_meanwhile.moc"
