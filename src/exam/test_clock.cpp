#include "test_clock.h"

#include <algorithm>

bool timeRunningOut(int elapsedSeconds, int limitSeconds)
{
    if (limitSeconds <= 0)
        return false;
    // In 64 bits: the largest limit a discipline can give is the largest 32-bit number.
    const qint64 warning = std::min<qint64>(60, (qint64(limitSeconds) + 9) / 10);
    return qint64(limitSeconds) - elapsedSeconds <= warning;
}

TestClock::TestClock(QObject *parent) : QObject(parent)
{
    monotonic_.start();
    clock_ = [this] { return monotonic_.elapsed(); };
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &TestClock::tick);
}

void TestClock::start(qint32 limitSeconds, bool timed, qint64 elapsedMs)
{
    // The start refuses a limit the discipline cannot give; none below 0 reaches the display.
    limit_ = std::max<qint32>(0, limitSeconds);
    timed_ = timed;
    frozen_ = false;
    elapsed_ = 0;
    startedAt_ = clock_();
    if (!timed_)
        return;
    // The time the client was down is not counted: the clock goes on from the journaled time.
    elapsedMs = std::clamp<qint64>(elapsedMs, 0, qint64(limit_) * 1000);
    elapsed_ = int(elapsedMs / 1000);
    startedAt_ = clock_() - elapsedMs;
    timer_.start();
}

void TestClock::resume()
{
    if (timed_ && !frozen_)
        timer_.start();
}

void TestClock::reset()
{
    timer_.stop();
    frozen_ = false;
    timed_ = false;
    // Nothing of the last test's time is left for the next one to report.
    elapsed_ = 0;
    limit_ = 0;
}

qint64 TestClock::elapsedMs() const
{
    if (frozen_ || !timer_.isActive())
        return qint64(elapsed_) * 1000;
    const qint64 ms = clock_() - startedAt_;
    return limit_ > 0 ? std::min<qint64>(ms, qint64(limit_) * 1000) : ms;
}

void TestClock::tick()
{
    if (frozen_)
        return;
    const qint64 seconds = (clock_() - startedAt_) / 1000;
    // A template without questions has no limit: the seconds only count.
    elapsed_ = int(limit_ > 0 ? std::min<qint64>(limit_, seconds) : seconds);
    Q_EMIT ticked(elapsed_);
    if (limit_ > 0 && elapsed_ >= limit_) {
        timer_.stop();
        frozen_ = true;
        Q_EMIT timeUp();
    }
}
