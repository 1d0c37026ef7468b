#include "room_messages.h"

#include "json_fields.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <array>

namespace {

constexpr std::array<std::pair<SeatEvent::Kind, const char *>, 7> kEventNames{{
    {SeatEvent::Kind::Start, "start"},
    {SeatEvent::Kind::Resume, "resume"},
    {SeatEvent::Kind::Finish, "finish"},
    {SeatEvent::Kind::Stored, "stored"},
    {SeatEvent::Kind::Kept, "kept"},
    {SeatEvent::Kind::ExtraTime, "extra_time"},
    {SeatEvent::Kind::Refusal, "refusal"},
}};

constexpr std::array<std::pair<RoomCommand::Kind, const char *>, 3> kCommandNames{{
    {RoomCommand::Kind::ExtraTime, "extra_time"},
    {RoomCommand::Kind::ApproveResume, "approve_resume"},
    {RoomCommand::Kind::Message, "message"},
}};

template <class Kind, size_t N> QString nameOf(const std::array<std::pair<Kind, const char *>, N> &names, Kind kind)
{
    for (const auto &[k, name] : names)
        if (k == kind)
            return QLatin1String(name);
    return {};
}

template <class Kind, size_t N>
std::optional<Kind> kindOf(const std::array<std::pair<Kind, const char *>, N> &names, const QString &text)
{
    for (const auto &[k, name] : names)
        if (text == QLatin1String(name))
            return k;
    return std::nullopt;
}

QByteArray compact(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

void checkVersion(JsonFields &f)
{
    const qint64 version = f.integer("v", 0, 1000, 0, true);
    if (f.ok() && version != 1)
        f.refuse(DecodeRefusal::WrongVersion, "v");
}

// An outcome as code and args: the words are the reader's to give.
QJsonObject outcomeObject(const Outcome &o)
{
    return {{QStringLiteral("code"), int(o.code)}, {QStringLiteral("args"), QJsonArray::fromStringList(o.args)}};
}

Outcome outcomeFrom(JsonFields &f, const QJsonObject &whole, const char *key)
{
    JsonFields what(f, key, true);
    const int code =
        int(what.integer("code", int(OutcomeCode::RoomFirst) + 1, int(OutcomeCode::RoomFirst) + 99, 0, true));
    f.take(what);
    Outcome o{OutcomeCode(code)};
    const QJsonValue args = whole.value(QLatin1String(key)).toObject().value(QStringLiteral("args"));
    if (!args.isUndefined() && !args.isArray()) {
        f.refuse(DecodeRefusal::WrongType, "args");
        return o;
    }
    const QJsonArray list = args.toArray();
    if (list.size() > 4) {
        f.refuse(DecodeRefusal::TooLong, "args");
        return o;
    }
    for (const QJsonValue &a : list) {
        if (!a.isString() || a.toString().size() > kSeatTextMax) {
            f.refuse(DecodeRefusal::WrongType, "args");
            return o;
        }
        o.args << a.toString();
    }
    return o;
}

QJsonObject objectOf(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

QStringList extraTimeCauses()
{
    return {QStringLiteral("планово"), QStringLiteral("сбой")};
}

QByteArray encodeSeatEvent(const SeatEvent &e)
{
    QJsonObject o{{QStringLiteral("v"), 1},
                  {QStringLiteral("kind"), nameOf(kEventNames, e.kind)},
                  {QStringLiteral("at"), roomTime(e.at)}};
    for (const auto &[key, value] : {std::pair{"iks", e.iks}, {"discipline", e.discipline}, {"test", e.test}})
        if (!value.isEmpty())
            o.insert(QLatin1String(key), value);
    if (e.kind == SeatEvent::Kind::ExtraTime) {
        o.insert(QStringLiteral("minutes"), e.minutes);
        o.insert(QStringLiteral("cause"), e.cause);
    }
    if (e.what)
        o.insert(QStringLiteral("what"), outcomeObject(*e.what));
    return compact(o);
}

Decoded<SeatEvent> decodeSeatEvent(const QByteArray &json)
{
    JsonFields f(json, kSeatStateMaxBytes);
    checkVersion(f);
    SeatEvent e;
    const auto kind = kindOf(kEventNames, f.text("kind", 20, true));
    if (f.ok() && !kind)
        f.refuse(DecodeRefusal::OutOfRange, "kind");
    e.kind = kind.value_or(SeatEvent::Kind::Start);
    e.at = f.time("at", true);
    e.iks = f.text("iks", 32);
    e.discipline = f.text("discipline", kSeatTextMax);
    e.test = f.text("test", kSeatTextMax);
    if (e.kind == SeatEvent::Kind::ExtraTime) {
        e.minutes = int(f.integer("minutes", 1, 180, 0, true));
        e.cause = f.text("cause", 20, true);
    }
    if (f.ok() && f.has("what"))
        e.what = outcomeFrom(f, objectOf(json), "what");
    return f.result(std::move(e));
}

QByteArray encodeRoomCommand(const RoomCommand &c)
{
    QJsonObject o{{QStringLiteral("v"), 1},
                  {QStringLiteral("id"), c.id},
                  {QStringLiteral("kind"), nameOf(kCommandNames, c.kind)}};
    switch (c.kind) {
    case RoomCommand::Kind::ExtraTime:
        o.insert(QStringLiteral("test"), c.test);
        o.insert(QStringLiteral("iks"), c.iks);
        o.insert(QStringLiteral("minutes"), c.minutes);
        o.insert(QStringLiteral("cause"), c.cause);
        break;
    case RoomCommand::Kind::ApproveResume:
        o.insert(QStringLiteral("iks"), c.iks);
        break;
    case RoomCommand::Kind::Message:
        o.insert(QStringLiteral("text"), c.text);
        break;
    }
    return compact(o);
}

Decoded<RoomCommand> decodeRoomCommand(const QByteArray &json)
{
    JsonFields f(json, kRoomCommandMaxBytes);
    checkVersion(f);
    RoomCommand c;
    c.id = f.text("id", 64, true);
    if (f.ok() && c.id.isEmpty())
        f.refuse(DecodeRefusal::MissingField, "id");
    const QString kind = f.text("kind", 20, true);
    const auto known = kindOf(kCommandNames, kind);
    if (f.ok() && !known)
        f.refuse(DecodeRefusal::OutOfRange, "kind");
    c.kind = known.value_or(RoomCommand::Kind::Message);
    switch (c.kind) {
    case RoomCommand::Kind::ExtraTime:
        c.test = f.text("test", kSeatTextMax);
        c.iks = f.text("iks", 32, true);
        // The range is SeatCommands' to say: the words name the value given.
        c.minutes = int(f.integer("minutes", -1000000, 1000000, 0, true));
        c.cause = f.text("cause", 20, true);
        break;
    case RoomCommand::Kind::ApproveResume:
        c.iks = f.text("iks", 32, true);
        break;
    case RoomCommand::Kind::Message:
        c.text = f.text("text", kRoomCommandMaxBytes, true);
        break;
    }
    return f.result(std::move(c));
}

QByteArray encodeRoomAck(const RoomAck &a)
{
    return compact({{QStringLiteral("v"), 1},
                    {QStringLiteral("id"), a.id},
                    {QStringLiteral("result"), a.done ? QStringLiteral("done") : QStringLiteral("refused")},
                    {QStringLiteral("what"), outcomeObject(a.what)}});
}

Decoded<RoomAck> decodeRoomAck(const QByteArray &json)
{
    JsonFields f(json, kRoomCommandMaxBytes);
    checkVersion(f);
    RoomAck a;
    a.id = f.text("id", 64, true);
    const QString result = f.text("result", 10, true);
    if (f.ok() && result != u"done" && result != u"refused")
        f.refuse(DecodeRefusal::OutOfRange, "result");
    a.done = result == u"done";
    if (f.ok())
        a.what = outcomeFrom(f, objectOf(json), "what");
    return f.result(std::move(a));
}
