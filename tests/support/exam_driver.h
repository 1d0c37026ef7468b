#pragma once
// An exam engine driven as a window would drive it, and what it said.

#include "exam_setup.h"

#include <QElapsedTimer>
#include <QSignalSpy>

inline QStringList wordsOf(const QSignalSpy &outcomes)
{
    QStringList words;
    for (const QList<QVariant> &emitted : outcomes)
        words << describe(emitted.at(0).value<Outcome>());
    return words;
}

struct Exam
{
    Exam(const ClientSetup &setup, DatabaseFactory factory)
        : engine(setup, std::move(factory)), notices(&engine, &ExamEngine::notice),
          failures(&engine, &ExamEngine::failure), ended(&engine, &ExamEngine::testEnded)
    {
        // The student confirms every question at once, as a window would after its box.
        QObject::connect(&engine, &ExamEngine::confirmationWanted, &engine, [this](ExamConfirm kind, const Outcome &q) {
            asked << describe(q);
            if (kind == ExamConfirm::FinishEarly)
                engine.finishConfirmed();
            else
                engine.closeConfirmed();
        });
    }
    bool settle(int timeoutMs = 30000)
    {
        int idle = 0;
        QElapsedTimer waited;
        waited.start();
        while (idle < 2) {
            if (waited.elapsed() > timeoutMs)
                return false;
            QTest::qWait(5);
            idle = engine.busy() ? 0 : idle + 1;
        }
        return true;
    }
    // Connects and signs the student in: their card and history come.
    void signIn(const QString &iks, const QString &surname)
    {
        engine.connectToDatabase();
        QTRY_COMPARE_WITH_TIMEOUT(engine.state(), ExamState::Connected, 30000);
        engine.signIn(iks, surname);
        QVERIFY(settle());
        QVERIFY2(engine.state() == ExamState::SignedIn, qPrintable(said()));
    }
    QString said() const { return (wordsOf(notices) + wordsOf(failures)).join(u'|'); }

    ExamEngine engine;
    QSignalSpy notices;
    QSignalSpy failures;
    QSignalSpy ended;
    QStringList asked;
};
