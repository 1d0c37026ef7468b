// The time as the student reads it.

#include "texts/clock_text.h"
#include "texts/outcome_text.h"

#include <QTest>

class TestTestClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void remaining_data()
    {
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("text");
        QTest::newRow("start of an hour") << 0 << 3600 << QStringLiteral("осталось 60:00");
        QTest::newRow("61 s left") << 3539 << 3600 << QStringLiteral("осталось 1:01");
        QTest::newRow("the last minute") << 3540 << 3600 << QStringLiteral("осталось 1:00");
        QTest::newRow("short test: the last tenth") << 81 << 100 << QStringLiteral("осталось 0:19");
        QTest::newRow("short test: 10 s left") << 90 << 100 << QStringLiteral("осталось 0:10");
        QTest::newRow("over the limit") << 130 << 100 << QStringLiteral("осталось 0:00");
        QTest::newRow("no limit") << 500 << 0 << QString();
        QTest::newRow("the largest limit") << 0 << 2147483647 << QStringLiteral("осталось 35791394:07");
        QTest::newRow("the largest limit: the last minute")
            << 2147483587 << 2147483647 << QStringLiteral("осталось 1:00");
    }

    void remaining()
    {
        QFETCH(int, elapsed);
        QFETCH(int, limit);
        QTEST(texts::timeRemaining(elapsed, limit), "text");
    }

    void earlyFinish()
    {
        QCOMPARE(describe(Outcome(OutcomeCode::ExamFinishEarly, {QStringLiteral("0")})),
                 QStringLiteral("Завершить тест досрочно."));
        QCOMPARE(describe(Outcome(OutcomeCode::ExamFinishEarly, {QStringLiteral("3")})),
                 QStringLiteral("Завершить тест досрочно.\nБез ответа осталось вопросов: 3."));
    }
};

QTEST_GUILESS_MAIN(TestTestClock)
#include "tst_test_clock.moc"
