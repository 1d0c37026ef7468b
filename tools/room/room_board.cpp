#include "room_board.h"

#include "config/config_file.h"
#include "room/password_file.h"

#include <QUuid>

#include <unistd.h>

Result<RoomSettings> RoomBoard::readSettings(const QString &path)
{
    const Result<std::optional<QByteArray>> bytes = readOwnersFile(path, ::geteuid());
    if (!bytes)
        return bytes.failure();
    if (!*bytes)
        return Outcome(OutcomeCode::SettingsFileNotUsed, {path});
    std::vector<Outcome> problems;
    const std::vector<IniEntry> entries = parseStrictIni(**bytes, problems);
    RoomSection section = roomSection(entries, path, RoomPart::Board);
    problems.insert(problems.end(), section.problems.begin(), section.problems.end());
    if (!section.present)
        problems.push_back(Outcome(OutcomeCode::RoomSettingMissing, {path, QStringLiteral("broker")}));
    if (!problems.empty() || !section.settings) {
        Outcome refused(OutcomeCode::SettingsFileNotUsed, {path});
        refused.causes = std::move(problems);
        return refused;
    }
    return *section.settings;
}

Result<std::unique_ptr<RoomBoard>> RoomBoard::create(const RoomSettings &settings, BoardModel *model,
                                                     std::shared_ptr<MqttLoop> loop)
{
    Result<QByteArray> password = readRoomPassword(settings.passwordFile);
    if (!password)
        return password.failure();
    if (!loop)
        loop = std::make_shared<MqttLoop>();
    return std::unique_ptr<RoomBoard>(new RoomBoard(settings, std::move(*password), model, std::move(loop)));
}

RoomBoard::RoomBoard(const RoomSettings &settings, QByteArray password, BoardModel *model,
                     std::shared_ptr<MqttLoop> loop)
    : model_(model)
{
    model_->setRoom(settings.college, settings.room);
    const QString broker = QStringLiteral("%1:%2").arg(settings.brokerHost).arg(settings.brokerPort);
    MqttEndpoint endpoint{
        settings.brokerHost, settings.brokerPort,
        settings.caFile,     settings.account,
        std::move(password), "quizorium-board-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1()};
    MqttHandlers handlers;
    // Handed to this object's thread; the client is closed before this goes.
    handlers.connection = [this, broker](bool up, bool refused, const QString &why) {
        const Outcome said = up        ? Outcome()
                             : refused ? Outcome(OutcomeCode::RoomBrokerRefused, {broker, why})
                                       : Outcome(OutcomeCode::RoomBrokerUnreachable, {broker, why});
        QMetaObject::invokeMethod(
            this, [this, up, said] { Q_EMIT connectionChanged(up, said); }, Qt::QueuedConnection);
    };
    handlers.message = [this](const MqttMessage &m) {
        QMetaObject::invokeMethod(
            this,
            [this, m] {
                if (model_->take(m.topic, m.payload))
                    Q_EMIT taken(m.topic, m.payload);
            },
            Qt::QueuedConnection);
    };
    client_ = std::make_unique<MqttClient>(
        std::move(loop), std::move(endpoint), std::nullopt,
        QList<QByteArray>{roomTopicFilter(settings.college, settings.room, SeatTopic::State),
                          roomTopicFilter(settings.college, settings.room, SeatTopic::Acks)},
        std::move(handlers));
}

RoomBoard::~RoomBoard()
{
    client_->close();
}

void RoomBoard::send(const SeatId &seat, RoomCommand command)
{
    command.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    model_->sent(seat, command);
    client_->post(seatTopic(seat, SeatTopic::Commands), encodeRoomCommand(command));
}
