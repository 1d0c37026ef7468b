#pragma once
// How long this thread's event loop went without turning: a timer every 10 ms keeps the longest
// gap between two of its ticks. A timer fires in whichever loop turns, a modal dialog's too, so
// the probe sees the window as a person would.
//
// A busy machine may hold up a thread however idle its loop is: the thread waits for a processor,
// or the whole machine is paused by the one it runs on. Such time is kept apart, so that a gap of
// the client's own making can be told from one of the machine's: the kernel counts the first, and
// a thread of the probe that only sleeps a millisecond at a time finds the second where it woke late.

#include <QObject>
#include <QTimer>

#include <memory>

class EventLoopProbe : public QObject
{
public:
    explicit EventLoopProbe(QObject *parent = nullptr);
    ~EventLoopProbe() override;

    // Measures from now on, the gaps before forgotten. On the thread whose loop is probed.
    void start();
    // The gap up to this moment counts too.
    void stop();
    // The longest gap, as a clock on the wall tells it.
    qint64 longestGapMs() const { return longest_ / 1000000; }
    // The longest gap less the time the machine held the thread up; never less than the time
    // the thread ran meanwhile.
    qint64 longestOwnGapMs() const { return longestOwn_ / 1000000; }

private:
    class Sentinel;
    void tick();

    QTimer timer_;
    std::unique_ptr<Sentinel> sentinel_;
    qint64 lastNs_ = 0, lastRanNs_ = 0, lastQueuedNs_ = 0;
    qint64 longest_ = 0, longestOwn_ = 0;
};
