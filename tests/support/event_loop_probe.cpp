#include "event_loop_probe.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr qint64 kSleepNs = 1000000;
// Later than this past its time, the sentinel was held up.
constexpr qint64 kLateNs = 2000000;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Nanoseconds this thread has run, and has been ready to run waiting for a processor; 0 where
// the kernel does not say.
std::pair<qint64, qint64> threadTimes()
{
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {0, 0};
    const QList<QByteArray> fields = stat.readAll().simplified().split(' ');
    return fields.size() >= 2 ? std::pair{fields.at(0).toLongLong(), fields.at(1).toLongLong()} : std::pair{0LL, 0LL};
}

qint64 overlap(qint64 from, qint64 to, qint64 stallFrom, qint64 stallTo)
{
    return std::max<qint64>(0, std::min(to, stallTo) - std::max(from, stallFrom));
}

} // namespace

class EventLoopProbe::Sentinel
{
public:
    Sentinel()
        : thread_([this] {
              qint64 last = nowNs();
              while (running_) {
                  std::this_thread::sleep_for(std::chrono::nanoseconds(kSleepNs));
                  const qint64 now = nowNs();
                  const std::lock_guard<std::mutex> lock(mutex_);
                  if (now - last > kSleepNs + kLateNs)
                      stalls_.emplace_back(last + kSleepNs, now);
                  last = lastWake_ = now;
              }
          })
    {
    }
    ~Sentinel()
    {
        running_ = false;
        thread_.join();
    }

    // How much of [from, to] the sentinel was held up; what ended before from is forgotten.
    qint64 stalledWithin(qint64 from, qint64 to)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(stalls_, [from](const auto &s) { return s.second < from; });
        qint64 stalled = 0;
        for (const auto &[stallFrom, stallTo] : stalls_)
            stalled += overlap(from, to, stallFrom, stallTo);
        // Held up still: it has not woken since.
        if (to - lastWake_ > kSleepNs + kLateNs)
            stalled += overlap(from, to, lastWake_ + kSleepNs, to);
        return stalled;
    }

private:
    std::atomic<bool> running_{true};
    std::mutex mutex_;
    qint64 lastWake_ = nowNs();                     // under mutex_
    std::vector<std::pair<qint64, qint64>> stalls_; // under mutex_
    std::thread thread_;                            // last: it starts once the rest is there
};

EventLoopProbe::EventLoopProbe(QObject *parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
}

EventLoopProbe::~EventLoopProbe() = default;

void EventLoopProbe::start()
{
    sentinel_ = std::make_unique<Sentinel>();
    longest_ = longestOwn_ = 0;
    std::tie(lastRanNs_, lastQueuedNs_) = threadTimes();
    lastNs_ = nowNs();
    timer_.start();
}

void EventLoopProbe::stop()
{
    if (!timer_.isActive())
        return;
    tick();
    timer_.stop();
    sentinel_.reset();
}

void EventLoopProbe::tick()
{
    const qint64 now = nowNs();
    const auto [ran, queued] = threadTimes();
    const qint64 gap = now - lastNs_;
    const qint64 held = std::max(queued - lastQueuedNs_, sentinel_->stalledWithin(lastNs_, now));
    longest_ = std::max(longest_, gap);
    longestOwn_ = std::max(longestOwn_, std::max(ran - lastRanNs_, gap - held));
    lastNs_ = now;
    lastRanNs_ = ran;
    lastQueuedNs_ = queued;
}
