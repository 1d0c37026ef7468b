#pragma once
// The running test's clock, and when its end is near.

// The timer turns red: the last minute, or the last tenth of the time when that is shorter.
bool timeRunningOut(int elapsedSeconds, int limitSeconds);

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

// The seconds of a running test, counted from a monotonic clock: ticks only show the time, so a
// late or missed tick (a busy machine) gives no extra time. At the limit the answers freeze.
class TestClock : public QObject
{
    Q_OBJECT
public:
    explicit TestClock(QObject *parent = nullptr);

    // Milliseconds of a monotonic clock that stops while the machine sleeps, so that a suspended
    // workstation does not end the test on waking; tests put a clock of their own.
    void setClock(std::function<qint64()> milliseconds) { clock_ = std::move(milliseconds); }

    // A test of limitSeconds begins at elapsedMs (a resumed one goes on from its journaled time).
    // Untimed, nothing counts. A limit of 0 counts the seconds without an end.
    void start(qint32 limitSeconds, bool timed, qint64 elapsedMs);
    // Stops and starts the ticks again (a save under way, a save that failed); once frozen it stays so.
    void pause() { timer_.stop(); }
    void resume();
    // No test: unfrozen, still, and at 0.
    void reset();

    qint32 limit() const { return limit_; }
    int elapsed() const { return elapsed_; }
    // The same to the millisecond, for the journal: a restart loses no part of a second.
    qint64 elapsedMs() const;
    // The time is up: answers can no longer change, also while a failed save is retried.
    bool frozen() const { return frozen_; }
    bool isTicking() const { return timer_.isActive(); }
    // The elapsed seconds from the clock; the timer calls it every second.
    void tick();

Q_SIGNALS:
    void ticked(int elapsedSeconds);
    void timeUp();

private:
    QTimer timer_;
    QElapsedTimer monotonic_;
    std::function<qint64()> clock_;
    qint64 startedAt_ = 0;
    qint32 limit_ = 0;
    int elapsed_ = 0;
    bool timed_ = false;
    bool frozen_ = false;
};
