#include "seat_publisher.h"

#include "password_file.h"

#include <QMetaObject>

namespace {

SeatState goneState(const SeatId &seat)
{
    SeatState gone;
    gone.seat = seat;
    gone.phase = SeatPhase::Gone;
    gone.published = QDateTime::currentDateTimeUtc();
    return gone;
}

} // namespace

Result<std::unique_ptr<SeatPublisher>> SeatPublisher::create(const RoomSettings &settings,
                                                             std::shared_ptr<MqttLoop> loop)
{
    Result<QByteArray> password = readRoomPassword(settings.passwordFile);
    if (!password)
        return password.failure();
    if (!loop)
        loop = std::make_shared<MqttLoop>();
    return std::unique_ptr<SeatPublisher>(new SeatPublisher(settings, std::move(*password), std::move(loop)));
}

SeatPublisher::SeatPublisher(const RoomSettings &settings, QByteArray password, std::shared_ptr<MqttLoop> loop)
    : seat_{settings.college, settings.room, settings.seat},
      broker_(QStringLiteral("%1:%2").arg(settings.brokerHost).arg(settings.brokerPort))
{
    MqttEndpoint endpoint{
        settings.brokerHost, settings.brokerPort,
        settings.caFile,     settings.account,
        std::move(password), QByteArray("quizorium-seat-") + seatTopic(seat_, SeatTopic::State).replace('/', '-')};
    MqttHandlers handlers;
    // The network thread hands over to this object's; the client is closed before this goes.
    handlers.connection = [this](bool up, bool refused, const QString &why) {
        const Outcome said = up        ? Outcome()
                             : refused ? Outcome(OutcomeCode::RoomBrokerRefused, {broker_, why})
                                       : Outcome(OutcomeCode::RoomBrokerUnreachable, {broker_, why});
        QMetaObject::invokeMethod(
            this, [this, up, said] { Q_EMIT connectionChanged(up, said); }, Qt::QueuedConnection);
    };
    handlers.message = [this](const MqttMessage &m) {
        // A retained command would run again at every reconnect.
        if (m.retained)
            return;
        QMetaObject::invokeMethod(
            this, [this, json = m.payload] { Q_EMIT commandArrived(json); }, Qt::QueuedConnection);
    };
    const QByteArray stateTopic = seatTopic(seat_, SeatTopic::State);
    client_ = std::make_unique<MqttClient>(
        std::move(loop), std::move(endpoint), MqttMessage{stateTopic, encodeSeatState(goneState(seat_)), true},
        QList<QByteArray>{seatTopic(seat_, SeatTopic::Commands)}, std::move(handlers));
    heartbeat_.setInterval(kHeartbeatMs);
    connect(&heartbeat_, &QTimer::timeout, this, [this] {
        if (state_)
            publish(*state_);
    });
    heartbeat_.start();
}

SeatPublisher::~SeatPublisher()
{
    client_->close(MqttMessage{seatTopic(seat_, SeatTopic::State), encodeSeatState(goneState(seat_)), true});
}

void SeatPublisher::publish(SeatState state)
{
    state.seat = seat_;
    state.published = QDateTime::currentDateTimeUtc();
    client_->keep(seatTopic(seat_, SeatTopic::State), encodeSeatState(state));
    state_ = std::move(state);
}

void SeatPublisher::tell(const SeatEvent &event)
{
    client_->post(seatTopic(seat_, SeatTopic::Events), encodeSeatEvent(event));
}

void SeatPublisher::answer(const RoomAck &ack)
{
    client_->post(seatTopic(seat_, SeatTopic::Acks), encodeRoomAck(ack));
}
