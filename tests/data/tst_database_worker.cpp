// The database worker: jobs run in the order they came, off the thread that handed them over, and
// their values come back to it, or nowhere once the receiver is gone.

#include "fixture_db.h"

#include "data/database_worker.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <numeric>

class TestDatabaseWorker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void jobsRunInOrderOffTheWindowsThread()
    {
        FixtureDb f;
        DatabaseWorker worker(f.factory());
        QSignalSpy busy(&worker, &DatabaseWorker::busyChanged);
        QObject receiver;
        std::vector<int> ran, answered;
        std::atomic<int> onWindowThread = 0;
        QThread *window = QThread::currentThread();
        for (int i = 0; i < 20; ++i)
            worker.submit(
                &receiver,
                [&ran, &onWindowThread, window, i](MainConnection &c) {
                    onWindowThread += QThread::currentThread() == window;
                    ran.push_back(i); // the worker's alone until the values come back
                    return c.query(Statement::ResultsHistory, {}).ok() ? i : -1;
                },
                [&answered, window](int value) {
                    QCOMPARE(QThread::currentThread(), window);
                    answered.push_back(value);
                });
        QVERIFY(worker.busy());
        QTRY_VERIFY(!worker.busy());
        std::vector<int> expected(20);
        std::iota(expected.begin(), expected.end(), 0);
        QCOMPARE(ran, expected);
        QCOMPARE(answered, expected);
        QCOMPARE(onWindowThread.load(), 0);
        QCOMPARE(busy.size(), 2); // busy once, idle once
        QCOMPARE(busy.at(0).at(0).toBool(), true);
        QCOMPARE(busy.at(1).at(0).toBool(), false);
    }

    void aGoneReceiverGetsNothing()
    {
        FixtureDb f;
        DatabaseWorker worker(f.factory());
        auto receiver = std::make_unique<QObject>();
        bool answered = false;
        worker.submit(
            receiver.get(),
            [](MainConnection &) {
                QThread::msleep(50);
                return 1;
            },
            [&answered](int) { answered = true; });
        receiver.reset();
        QTRY_VERIFY(!worker.busy());
        QVERIFY(!answered);
    }

    // One login serves every job until a failure or a new set of credentials.
    void theLoginIsKeptBetweenJobs()
    {
        FixtureDb f;
        int logins = 0;
        DatabaseWorker worker([&logins, factory = f.factory()](const Credentials &c) {
            ++logins; // on the worker only
            return factory(c);
        });
        QObject receiver;
        for (int i = 0; i < 5; ++i)
            worker.submit(
                &receiver, [](MainConnection &c) { return c.query(Statement::ResultsHistory, {}).ok(); },
                [](bool ok) { QVERIFY(ok); });
        QTRY_VERIFY(!worker.busy());
        worker.post([](MainConnection &c) { c.setCredentials({}); });
        worker.submit(
            &receiver, [](MainConnection &c) { return c.query(Statement::ResultsHistory, {}).ok(); }, [](bool) {});
        QTRY_VERIFY(!worker.busy());
        QCOMPARE(logins, 2);
    }
};

QTEST_GUILESS_MAIN(TestDatabaseWorker)
#include "tst_database_worker.moc"
