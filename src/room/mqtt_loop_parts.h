#pragma once
// The network loop's own parts, shared by the loop (mqtt_link.cpp) and its clients
// (mqtt_client.cpp): a connection's state and the loop's, under the loop's lock.

#include "mqtt_link.h"

#include <mosquitto.h>

#include <poll.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace mqtt_loop {

using Clock = std::chrono::steady_clock;

inline constexpr std::chrono::milliseconds kFirstPause{500};
inline constexpr std::chrono::milliseconds kLongestPause{30000};

struct LibraryUse
{
    LibraryUse() { mosquitto_lib_init(); }
    ~LibraryUse() { mosquitto_lib_cleanup(); }
};

} // namespace mqtt_loop

struct MqttLoop::Link
{
    MqttEndpoint endpoint;
    std::optional<MqttMessage> will;
    QList<QByteArray> subscriptions;
    MqttHandlers handlers;

    // Under Inside::mutex: what callers handed over.
    std::map<QByteArray, QByteArray> kept;             // topic -> newest payload
    std::map<QByteArray, bool> keptUnsent;             // topics whose newest is not sent on this connection
    std::deque<std::pair<quint64, MqttMessage>> queue; // sequence, message
    quint64 sequence = 0;
    int dropped = 0;
    bool closing = false;
    std::optional<MqttMessage> last;
    mqtt_loop::Clock::time_point lastDeadline;
    bool closed = false;
    bool up = false;

    // The network thread's alone.
    mosquitto *mosq = nullptr;
    bool connectedNow = false; // CONNACK accepted
    bool lost = false;         // the connection broke: drop the handle
    bool refused = false;
    mqtt_loop::Clock::time_point attemptedAt{};
    mqtt_loop::Clock::time_point nextAttempt{};
    std::chrono::milliseconds pause = mqtt_loop::kFirstPause;
    std::map<int, std::pair<quint64, MqttMessage>> inflight; // mid -> queued message awaiting PUBACK
    int lastMid = -1;                                        // the last message's, while closing
    bool lastSent = false;
};

struct MqttLoop::Inside
{
    mqtt_loop::LibraryUse library;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::shared_ptr<Link>> links;
    int wakeFd = -1;
    bool stopping = false;
    std::thread thread;

    void run();
    void serve(Link &link, const pollfd *fd, mqtt_loop::Clock::time_point now);
    void attempt(Link &link, mqtt_loop::Clock::time_point now);
    void flush(Link &link);
    void drop(Link &link, mqtt_loop::Clock::time_point now);
    void finishClosing(Link &link);
    int timeoutMs(mqtt_loop::Clock::time_point now);
};
