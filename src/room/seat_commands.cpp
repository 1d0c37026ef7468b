#include "seat_commands.h"

namespace {

constexpr size_t kRecent = 64;

// What the board is told of a command it sent wrong: the field, or "JSON" for the whole.
QString refusedField(const QString &field)
{
    return field.isEmpty() ? QStringLiteral("JSON") : field;
}

} // namespace

SeatCommands::SeatCommands(Checks checks, QObject *parent) : QObject(parent), checks_(std::move(checks)) {}

RoomAck SeatCommands::decide(const RoomCommand &c)
{
    RoomAck ack{c.id, false, {}};
    switch (c.kind) {
    case RoomCommand::Kind::ExtraTime:
        if (c.minutes < 1 || c.minutes > 180)
            ack.what = Outcome(OutcomeCode::RoomExtraTimeMinutes, {QString::number(c.minutes)});
        else if (!extraTimeCauses().contains(c.cause))
            ack.what = Outcome(OutcomeCode::RoomExtraTimeCause, {c.cause});
        else if (!checks_.testRunning || !checks_.testRunning(c.test, c.iks))
            ack.what = Outcome(OutcomeCode::RoomTestUnknown, {c.test, c.iks});
        else
            ack = {c.id, true, Outcome(OutcomeCode::RoomExtraTimeGiven, {QString::number(c.minutes), c.cause})};
        break;
    case RoomCommand::Kind::ApproveResume:
        if (!checks_.resumeWaiting || !checks_.resumeWaiting(c.iks))
            ack.what = Outcome(OutcomeCode::RoomResumeNotWaiting, {c.iks});
        else
            ack = {c.id, true, Outcome(OutcomeCode::RoomResumeApproved, {c.iks})};
        break;
    case RoomCommand::Kind::Message:
        if (c.text.size() > kRoomMessageMax)
            ack.what = Outcome(OutcomeCode::RoomMessageTooLong,
                               {QString::number(c.text.size()), QString::number(kRoomMessageMax)});
        else
            ack = {c.id, true, Outcome(OutcomeCode::RoomMessageShown)};
        break;
    }
    return ack;
}

void SeatCommands::take(const QByteArray &json)
{
    const Decoded<RoomCommand> decoded = decodeRoomCommand(json);
    if (!decoded.value) {
        // Without a sound id the board may still match it by none: the ack names what it could.
        const Decoded<RoomAck> idOnly = decodeRoomAck(json);
        RoomAck ack{idOnly.value ? idOnly.value->id : QString(), false,
                    Outcome(OutcomeCode::RoomCommandNotUnderstood, {refusedField(decoded.field)})};
        Q_EMIT answered(ack);
        return;
    }
    const RoomCommand &c = *decoded.value;
    const auto seen = std::find_if(recent_.begin(), recent_.end(), [&](const RoomAck &a) { return a.id == c.id; });
    if (seen != recent_.end()) {
        Outcome repeated(OutcomeCode::RoomCommandRepeated);
        repeated.causes.push_back(seen->what);
        Q_EMIT answered({c.id, seen->done, repeated});
        return;
    }
    const RoomAck ack = decide(c);
    recent_.push_back(ack);
    if (recent_.size() > kRecent)
        recent_.pop_front();
    SeatEvent event;
    event.at = QDateTime::currentDateTimeUtc();
    event.iks = c.iks;
    event.test = c.test;
    if (ack.done && c.kind == RoomCommand::Kind::ExtraTime) {
        event.kind = SeatEvent::Kind::ExtraTime;
        event.minutes = c.minutes;
        event.cause = c.cause;
        Q_EMIT happened(event);
    } else if (!ack.done) {
        event.kind = SeatEvent::Kind::Refusal;
        event.what = ack.what;
        Q_EMIT happened(event);
    }
    Q_EMIT answered(ack);
    if (!ack.done)
        return;
    switch (c.kind) {
    case RoomCommand::Kind::ExtraTime:
        Q_EMIT extraTimeWanted(c.minutes, c.cause);
        break;
    case RoomCommand::Kind::ApproveResume:
        Q_EMIT resumeApproved();
        break;
    case RoomCommand::Kind::Message:
        Q_EMIT messageWanted(c.text);
        break;
    }
}
