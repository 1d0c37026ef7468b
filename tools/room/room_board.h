#pragma once
// The board's link to the room's broker: it reads the room's states and acks into a
// BoardModel and sends the invigilator's commands. Like the seats, it never waits on the broker.

#include "board_model.h"

#include "config/room_settings.h"
#include "records/result.h"
#include "room/mqtt_link.h"

#include <QObject>

#include <memory>

class RoomBoard : public QObject
{
    Q_OBJECT
public:
    // The [room] section of the board's file (no seat).
    static Result<RoomSettings> readSettings(const QString &path);
    static Result<std::unique_ptr<RoomBoard>> create(const RoomSettings &settings, BoardModel *model,
                                                     std::shared_ptr<MqttLoop> loop = {});
    ~RoomBoard() override;

    BoardModel *model() const { return model_; }
    bool connected() const { return client_->up(); }
    // Sends the command to the seat (its id made here) and marks it waiting in the model.
    void send(const SeatId &seat, RoomCommand command);

Q_SIGNALS:
    void connectionChanged(bool up, const Outcome &why);
    // Each message taken into the model (the probe times them).
    void taken(const QByteArray &topic, const QByteArray &payload);

private:
    RoomBoard(const RoomSettings &settings, QByteArray password, BoardModel *model, std::shared_ptr<MqttLoop> loop);

    BoardModel *model_;
    std::unique_ptr<MqttClient> client_;
};
