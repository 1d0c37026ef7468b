#pragma once
// The room's MQTT connections (libmosquitto), served by one network thread each MqttLoop owns:
// every mosquitto call of a connection happens on that thread, so callers never wait on the
// network. A caller hands messages over (keep, post) and returns at once; the thread connects,
// reconnects with a growing pause, and sends what waits when the broker is there.
//
// Delivery: QoS 1 throughout. keep() is for retained states: only the newest of a topic waits,
// and it is sent again after every reconnect (the broker may have lost it, or put the last will
// in its place). post() queues up to kQueueLimit messages (the oldest then dropped); a message
// the broker had not acknowledged when the connection broke is sent again (at least once).

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct MqttEndpoint
{
    QString host;
    int port = 8883;
    QString caFile; // empty: no TLS (tests of the loop only)
    QString username;
    QByteArray password;
    QByteArray clientId;
    int keepAliveS = 15; // the broker tells the last will after 1.5 times this without a word
};

struct MqttMessage
{
    QByteArray topic, payload;
    bool retained = false;
};

// Called on the network thread: hand over to your own thread and return.
struct MqttHandlers
{
    // up: the broker accepted the login (subscriptions made); else why not, in the library's words,
    // refused: the broker turned the login down (it will be tried again, more slowly).
    std::function<void(bool up, bool refused, const QString &why)> connection;
    std::function<void(const MqttMessage &message)> message;
};

class MqttLoop
{
public:
    MqttLoop();
    ~MqttLoop(); // every client must be gone
    MqttLoop(const MqttLoop &) = delete;
    MqttLoop &operator=(const MqttLoop &) = delete;

    struct Link;
    void wake();

private:
    friend class MqttClient;
    struct Inside;
    std::unique_ptr<Inside> d;
};

class MqttClient
{
public:
    static constexpr int kQueueLimit = 256;

    MqttClient(std::shared_ptr<MqttLoop> loop, MqttEndpoint endpoint, std::optional<MqttMessage> will,
               QList<QByteArray> subscriptions, MqttHandlers handlers);
    // Sends last (retained, when the broker is there) and leaves, waiting at most lastWaitMs
    // for the broker's acknowledgement; no handler is called once this returns.
    void close(std::optional<MqttMessage> last = std::nullopt, int lastWaitMs = 1000);
    ~MqttClient(); // close()
    MqttClient(const MqttClient &) = delete;
    MqttClient &operator=(const MqttClient &) = delete;

    // Never blocks on the network.
    void keep(const QByteArray &topic, const QByteArray &payload);
    void post(const QByteArray &topic, const QByteArray &payload);
    // Messages post() dropped because the queue was full.
    int dropped() const;
    bool up() const;

private:
    std::shared_ptr<MqttLoop> loop_;
    std::shared_ptr<MqttLoop::Link> link_;
};
