#include "mqtt_link.h"
#include "mqtt_loop_parts.h"

using namespace mqtt_loop;
using namespace std::chrono_literals;

MqttClient::MqttClient(std::shared_ptr<MqttLoop> loop, MqttEndpoint endpoint, std::optional<MqttMessage> will,
                       QList<QByteArray> subscriptions, MqttHandlers handlers)
    : loop_(std::move(loop)), link_(std::make_shared<MqttLoop::Link>())
{
    link_->endpoint = std::move(endpoint);
    link_->will = std::move(will);
    link_->subscriptions = std::move(subscriptions);
    link_->handlers = std::move(handlers);
    {
        std::lock_guard lock(loop_->d->mutex);
        loop_->d->links.push_back(link_);
    }
    loop_->wake();
}

void MqttClient::close(std::optional<MqttMessage> last, int lastWaitMs)
{
    if (!link_)
        return;
    {
        std::unique_lock lock(loop_->d->mutex);
        link_->closing = true;
        link_->last = std::move(last);
        link_->lastDeadline = Clock::now() + std::chrono::milliseconds(lastWaitMs);
    }
    loop_->wake();
    std::unique_lock lock(loop_->d->mutex);
    loop_->d->changed.wait(lock, [this] { return link_->closed; });
    lock.unlock();
    link_.reset();
}

MqttClient::~MqttClient()
{
    close();
}

void MqttClient::keep(const QByteArray &topic, const QByteArray &payload)
{
    {
        std::lock_guard lock(loop_->d->mutex);
        link_->kept[topic] = payload;
        link_->keptUnsent[topic] = true;
    }
    loop_->wake();
}

void MqttClient::post(const QByteArray &topic, const QByteArray &payload)
{
    {
        std::lock_guard lock(loop_->d->mutex);
        link_->queue.push_back({link_->sequence++, {topic, payload, false}});
        while (int(link_->queue.size()) > kQueueLimit) {
            link_->queue.pop_front();
            ++link_->dropped;
        }
    }
    loop_->wake();
}

int MqttClient::dropped() const
{
    std::lock_guard lock(loop_->d->mutex);
    return link_->dropped;
}

bool MqttClient::up() const
{
    std::lock_guard lock(loop_->d->mutex);
    return link_->up;
}
