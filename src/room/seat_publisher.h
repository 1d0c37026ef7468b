#pragma once
// A seat's link to its room's broker. The state is published retained on
// quizorium/<college>/<room>/<seat>/state (a retained "gone" state is the last will, and is sent
// on a clean close), events on .../events, acknowledgements on .../acks; commands arrive from
// .../commands. Nothing here waits for the broker: publish() and tell() hand over and return,
// the newest state goes out when the broker is back, and events wait in a bounded queue.

#include "mqtt_link.h"
#include "room_messages.h"
#include "seat_state.h"

#include "config/room_settings.h"
#include "records/result.h"

#include <QObject>
#include <QTimer>

#include <memory>

class SeatPublisher : public QObject
{
    Q_OBJECT
public:
    // The state again, with a fresh time, this often: the board tells a silent seat by it.
    static constexpr int kHeartbeatMs = 20000;

    // Reads the password file (refused when others may read it, or another account owns it).
    // loop: a network thread shared with other publishers; one of its own when null.
    static Result<std::unique_ptr<SeatPublisher>> create(const RoomSettings &settings,
                                                         std::shared_ptr<MqttLoop> loop = {});
    ~SeatPublisher() override;

    const SeatId &seat() const { return seat_; }
    // Stamps published and sends it (or keeps it for when the broker is back).
    void publish(SeatState state);
    void tell(const SeatEvent &event);
    void answer(const RoomAck &ack);
    bool connected() const { return client_->up(); }
    // Events dropped while the broker was away and the queue full.
    int droppedEvents() const { return client_->dropped(); }

Q_SIGNALS:
    // A command as it came (SeatCommands::take reads it); retained ones are not passed on.
    void commandArrived(const QByteArray &json);
    // up: the broker accepted the seat; else why not (RoomBrokerRefused, RoomBrokerUnreachable).
    void connectionChanged(bool up, const Outcome &why);

private:
    SeatPublisher(const RoomSettings &settings, QByteArray password, std::shared_ptr<MqttLoop> loop);

    SeatId seat_;
    QString broker_;
    std::optional<SeatState> state_;
    std::unique_ptr<MqttClient> client_;
    QTimer heartbeat_;
};
