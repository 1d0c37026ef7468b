#include "mqtt_link.h"
#include "mqtt_loop_parts.h"

using namespace mqtt_loop;
using namespace std::chrono_literals;

#include <mosquitto.h>

#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

MqttLoop::MqttLoop() : d(std::make_unique<Inside>())
{
    d->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    d->thread = std::thread([this] { d->run(); });
}

MqttLoop::~MqttLoop()
{
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    wake();
    d->thread.join();
    ::close(d->wakeFd);
}

void MqttLoop::wake()
{
    const quint64 one = 1;
    [[maybe_unused]] const auto written = ::write(d->wakeFd, &one, sizeof one);
}

namespace {

MqttLoop::Link *linkOf(void *object)
{
    return static_cast<MqttLoop::Link *>(object);
}

void onConnect(mosquitto *, void *object, int rc)
{
    MqttLoop::Link *link = linkOf(object);
    if (rc != 0) {
        link->refused = true;
        return;
    }
    link->connectedNow = true;
}

void onDisconnect(mosquitto *, void *object, int)
{
    linkOf(object)->lost = true;
}

void onPublish(mosquitto *, void *object, int mid)
{
    MqttLoop::Link *link = linkOf(object);
    link->inflight.erase(mid);
    if (mid == link->lastMid)
        link->lastSent = true;
}

void onMessage(mosquitto *, void *object, const mosquitto_message *m)
{
    MqttLoop::Link *link = linkOf(object);
    if (link->handlers.message && m->topic)
        link->handlers.message(
            {QByteArray(m->topic), QByteArray(static_cast<const char *>(m->payload), m->payloadlen), m->retain});
}

QString libraryWords(int rc)
{
    if (rc == MOSQ_ERR_ERRNO)
        return QString::fromLocal8Bit(::strerror(errno));
    return QString::fromUtf8(mosquitto_strerror(rc));
}

} // namespace

void MqttLoop::Inside::attempt(Link &link, Clock::time_point now)
{
    link.attemptedAt = now;
    link.mosq = mosquitto_new(link.endpoint.clientId.constData(), true, &link);
    mosquitto_int_option(link.mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_connect_callback_set(link.mosq, onConnect);
    mosquitto_disconnect_callback_set(link.mosq, onDisconnect);
    mosquitto_publish_callback_set(link.mosq, onPublish);
    mosquitto_message_callback_set(link.mosq, onMessage);
    if (!link.endpoint.username.isEmpty())
        mosquitto_username_pw_set(link.mosq, link.endpoint.username.toUtf8().constData(),
                                  link.endpoint.password.constData());
    if (link.will)
        mosquitto_will_set(link.mosq, link.will->topic.constData(), int(link.will->payload.size()),
                           link.will->payload.constData(), 1, true);
    int rc = MOSQ_ERR_SUCCESS;
    if (!link.endpoint.caFile.isEmpty())
        rc = mosquitto_tls_set(link.mosq, link.endpoint.caFile.toLocal8Bit().constData(), nullptr, nullptr, nullptr,
                               nullptr);
    if (rc == MOSQ_ERR_SUCCESS)
        rc = mosquitto_connect_async(link.mosq, link.endpoint.host.toUtf8().constData(), link.endpoint.port,
                                     link.endpoint.keepAliveS);
    if (rc != MOSQ_ERR_SUCCESS) {
        const QString why = libraryWords(rc);
        drop(link, now);
        if (link.handlers.connection)
            link.handlers.connection(false, false, why);
    }
}

void MqttLoop::Inside::drop(Link &link, Clock::time_point now)
{
    if (link.mosq) {
        mosquitto_destroy(link.mosq);
        link.mosq = nullptr;
    }
    const bool wasUp = link.connectedNow;
    link.connectedNow = false;
    link.lost = false;
    link.nextAttempt = now + link.pause;
    link.pause = std::min<std::chrono::milliseconds>(link.pause * 2, kLongestPause);
    std::lock_guard lock(mutex);
    link.up = false;
    // What the broker had not acknowledged goes out again, in its order.
    for (auto &[mid, entry] : link.inflight)
        link.queue.push_back(std::move(entry));
    link.inflight.clear();
    std::sort(link.queue.begin(), link.queue.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    while (int(link.queue.size()) > MqttClient::kQueueLimit) {
        link.queue.pop_front();
        ++link.dropped;
    }
    for (auto &[topic, unsent] : link.keptUnsent)
        unsent = true;
    (void)wasUp;
}

void MqttLoop::Inside::flush(Link &link)
{
    std::vector<MqttMessage> states;
    std::vector<std::pair<quint64, MqttMessage>> messages;
    {
        std::lock_guard lock(mutex);
        for (auto &[topic, unsent] : link.keptUnsent)
            if (unsent) {
                states.push_back({topic, link.kept[topic], true});
                unsent = false;
            }
        while (!link.queue.empty()) {
            messages.push_back(std::move(link.queue.front()));
            link.queue.pop_front();
        }
    }
    for (const MqttMessage &m : states)
        mosquitto_publish(link.mosq, nullptr, m.topic.constData(), int(m.payload.size()), m.payload.constData(), 1,
                          true);
    for (auto &entry : messages) {
        int mid = 0;
        const MqttMessage &m = entry.second;
        if (mosquitto_publish(link.mosq, &mid, m.topic.constData(), int(m.payload.size()), m.payload.constData(), 1,
                              false) == MOSQ_ERR_SUCCESS)
            link.inflight.emplace(mid, std::move(entry));
        else {
            std::lock_guard lock(mutex);
            link.queue.push_front(std::move(entry));
        }
    }
}

void MqttLoop::Inside::serve(Link &link, const pollfd *fd, Clock::time_point now)
{
    if (!link.mosq) {
        if (now >= link.nextAttempt)
            attempt(link, now);
        return;
    }
    if (fd && (fd->revents & (POLLIN | POLLERR | POLLHUP)))
        mosquitto_loop_read(link.mosq, 1);
    if (link.mosq && !link.lost && fd && (fd->revents & POLLOUT))
        mosquitto_loop_write(link.mosq, 1);
    if (!link.lost)
        mosquitto_loop_misc(link.mosq);
    // A connection that never got as far as the broker's answer is given up and made anew.
    if (!link.connectedNow && now - link.attemptedAt > 10s)
        link.lost = true;
    if (link.refused) {
        link.refused = false;
        link.lost = true;
        link.pause = kLongestPause;
        if (link.handlers.connection)
            link.handlers.connection(false, true, QString::fromUtf8(mosquitto_connack_string(5)));
    }
    if (link.lost) {
        const bool wasUp = link.connectedNow;
        drop(link, now);
        if (wasUp && link.handlers.connection)
            link.handlers.connection(false, false, {});
        return;
    }
    if (link.connectedNow) {
        bool fresh = false;
        {
            std::lock_guard lock(mutex);
            fresh = !link.up;
            link.up = true;
        }
        if (fresh) {
            link.pause = kFirstPause;
            for (const QByteArray &topic : link.subscriptions)
                mosquitto_subscribe(link.mosq, nullptr, topic.constData(), 1);
            if (link.handlers.connection)
                link.handlers.connection(true, false, {});
        }
        flush(link);
    }
}

void MqttLoop::Inside::finishClosing(Link &link)
{
    std::optional<MqttMessage> last;
    {
        std::lock_guard lock(mutex);
        last = std::move(link.last);
        link.last.reset();
    }
    if (last && link.connectedNow && link.mosq) {
        mosquitto_publish(link.mosq, &link.lastMid, last->topic.constData(), int(last->payload.size()),
                          last->payload.constData(), 1, true);
    }
    const bool waiting = link.lastMid >= 0 && !link.lastSent && link.connectedNow && !link.lost;
    if (waiting && Clock::now() < link.lastDeadline)
        return;
    if (link.mosq) {
        if (link.connectedNow && !link.lost) {
            mosquitto_disconnect(link.mosq);
            mosquitto_loop_write(link.mosq, 1);
        }
        mosquitto_destroy(link.mosq);
        link.mosq = nullptr;
    }
    std::lock_guard lock(mutex);
    link.closed = true;
    link.up = false;
    changed.notify_all();
}

int MqttLoop::Inside::timeoutMs(Clock::time_point now)
{
    auto next = now + 1s;
    for (const auto &link : links) {
        if (!link->mosq)
            next = std::min(next, link->nextAttempt);
        else if (!link->connectedNow || link->closing)
            next = std::min(next, now + 50ms);
    }
    return int(std::max<qint64>(0, std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()));
}

void MqttLoop::Inside::run()
{
    std::vector<pollfd> fds;
    std::vector<std::shared_ptr<Link>> serving;
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (stopping)
                break;
            serving = links;
        }
        const auto now = Clock::now();
        fds.assign(1, pollfd{wakeFd, POLLIN, 0});
        std::vector<int> fdOf(serving.size(), -1);
        for (size_t i = 0; i < serving.size(); ++i) {
            Link &link = *serving[i];
            const int socket = link.mosq ? mosquitto_socket(link.mosq) : -1;
            if (socket < 0)
                continue;
            fdOf[i] = int(fds.size());
            fds.push_back({socket, short(POLLIN | (mosquitto_want_write(link.mosq) ? POLLOUT : 0)), 0});
        }
        ::poll(fds.data(), fds.size(), timeoutMs(now));
        if (fds[0].revents & POLLIN) {
            quint64 count = 0;
            [[maybe_unused]] const auto read = ::read(wakeFd, &count, sizeof count);
        }
        const auto after = Clock::now();
        for (size_t i = 0; i < serving.size(); ++i) {
            Link &link = *serving[i];
            bool closing = false;
            {
                std::lock_guard lock(mutex);
                closing = link.closing;
                if (closing)
                    link.handlers = {};
            }
            if (link.closed)
                continue;
            serve(link, fdOf[i] >= 0 ? &fds[size_t(fdOf[i])] : nullptr, after);
            if (closing)
                finishClosing(link);
        }
        std::lock_guard lock(mutex);
        links.erase(std::remove_if(links.begin(), links.end(), [](const auto &l) { return l->closed; }), links.end());
    }
}
