#include "seat_state.h"

#include "json_fields.h"

#include "config/room_settings.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <array>

namespace {

constexpr std::array<std::pair<SeatTopic, const char *>, 4> kTopicNames{{
    {SeatTopic::State, "state"},
    {SeatTopic::Events, "events"},
    {SeatTopic::Commands, "commands"},
    {SeatTopic::Acks, "acks"},
}};

constexpr std::array<std::pair<SeatPhase, const char *>, 7> kPhaseNames{{
    {SeatPhase::Gone, "gone"},
    {SeatPhase::Disconnected, "disconnected"},
    {SeatPhase::Connecting, "connecting"},
    {SeatPhase::Connected, "connected"},
    {SeatPhase::SignedIn, "signed_in"},
    {SeatPhase::InTest, "in_test"},
    {SeatPhase::Saving, "saving"},
}};

const char *topicName(SeatTopic kind)
{
    for (const auto &[k, name] : kTopicNames)
        if (k == kind)
            return name;
    return "state";
}

constexpr int kMaxSeconds = 7 * 24 * 3600;

} // namespace

QByteArray seatTopic(const SeatId &seat, SeatTopic kind)
{
    return QStringLiteral("quizorium/%1/%2/%3/").arg(seat.college, seat.room, seat.seat).toUtf8() + topicName(kind);
}

QByteArray roomTopicFilter(const QString &college, const QString &room, SeatTopic kind)
{
    return QStringLiteral("quizorium/%1/%2/+/").arg(college, room).toUtf8() + topicName(kind);
}

std::optional<std::pair<SeatId, SeatTopic>> seatOfTopic(const QByteArray &topic)
{
    const QList<QByteArray> parts = topic.split('/');
    if (parts.size() != 5 || parts[0] != "quizorium")
        return std::nullopt;
    const SeatId seat{QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2]), QString::fromUtf8(parts[3])};
    if (!isRoomName(seat.college) || !isRoomName(seat.room) || !isRoomName(seat.seat))
        return std::nullopt;
    for (const auto &[kind, name] : kTopicNames)
        if (parts[4] == name)
            return std::pair{seat, kind};
    return std::nullopt;
}

QString seatPhaseName(SeatPhase phase)
{
    for (const auto &[p, name] : kPhaseNames)
        if (p == phase)
            return QLatin1String(name);
    return {};
}

QByteArray encodeSeatState(const SeatState &s)
{
    QJsonObject o{
        {QStringLiteral("v"), 1},
        {QStringLiteral("seat"), QJsonObject{{QStringLiteral("college"), s.seat.college},
                                             {QStringLiteral("room"), s.seat.room},
                                             {QStringLiteral("seat"), s.seat.seat}}},
        {QStringLiteral("state"), seatPhaseName(s.phase)},
        {QStringLiteral("published"), roomTime(s.published)},
    };
    if (!s.iks.isEmpty())
        o.insert(QStringLiteral("student"),
                 QJsonObject{{QStringLiteral("name"), s.studentName}, {QStringLiteral("iks"), s.iks}});
    if (!s.discipline.isEmpty())
        o.insert(QStringLiteral("discipline"), s.discipline);
    if (!s.test.isEmpty())
        o.insert(QStringLiteral("test"), s.test);
    if (s.total > 0) {
        o.insert(QStringLiteral("answered"), s.answered);
        o.insert(QStringLiteral("total"), s.total);
        o.insert(QStringLiteral("spent_s"), s.spentS);
        if (s.leftS >= 0)
            o.insert(QStringLiteral("left_s"), s.leftS);
        o.insert(QStringLiteral("ticking"), s.ticking);
    }
    if (s.kept > 0)
        o.insert(QStringLiteral("kept"),
                 QJsonObject{{QStringLiteral("count"), s.kept}, {QStringLiteral("since"), roomTime(s.keptSince)}});
    if (s.journalAt.isValid())
        o.insert(QStringLiteral("journal_at"), roomTime(s.journalAt));
    QJsonObject problems;
    if (s.serverUnreachable)
        problems.insert(QStringLiteral("server_unreachable"), true);
    if (s.resumedAfterS >= 0)
        problems.insert(QStringLiteral("resumed_after_s"), s.resumedAfterS);
    if (s.setAside)
        problems.insert(QStringLiteral("set_aside"), true);
    if (s.databaseFailure != 0)
        problems.insert(QStringLiteral("database"), QJsonObject{{QStringLiteral("code"), s.databaseFailure},
                                                                {QStringLiteral("driver"), s.driverCode}});
    if (!problems.isEmpty())
        o.insert(QStringLiteral("problems"), problems);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

Decoded<SeatState> decodeSeatState(const QByteArray &json)
{
    JsonFields f(json, kSeatStateMaxBytes);
    SeatState s;
    const qint64 version = f.integer("v", 0, 1000, 0, true);
    if (f.ok() && version != 1)
        f.refuse(DecodeRefusal::WrongVersion, "v");
    JsonFields seat(f, "seat", true);
    s.seat = {seat.text("college", 32, true), seat.text("room", 32, true), seat.text("seat", 32, true)};
    f.take(seat);
    if (f.ok() && !(isRoomName(s.seat.college) && isRoomName(s.seat.room) && isRoomName(s.seat.seat)))
        f.refuse(DecodeRefusal::WrongType, "seat");
    const QString phase = f.text("state", 20, true);
    bool known = false;
    for (const auto &[p, name] : kPhaseNames)
        if (phase == QLatin1String(name)) {
            s.phase = p;
            known = true;
        }
    if (f.ok() && !known)
        f.refuse(DecodeRefusal::OutOfRange, "state");
    s.published = f.time("published", true);
    JsonFields student(f, "student", false);
    s.studentName = student.text("name", kSeatTextMax, student.has("iks"));
    s.iks = student.text("iks", 32, student.has("name"));
    f.take(student);
    s.discipline = f.text("discipline", kSeatTextMax);
    s.test = f.text("test", kSeatTextMax);
    s.total = int(f.integer("total", 0, 10000, 0));
    s.answered = int(f.integer("answered", 0, s.total, 0));
    s.spentS = int(f.integer("spent_s", 0, kMaxSeconds, 0));
    s.leftS = int(f.integer("left_s", 0, kMaxSeconds, -1));
    s.ticking = f.boolean("ticking");
    JsonFields kept(f, "kept", false);
    s.kept = int(kept.integer("count", 1, 1000, 0, kept.has("since")));
    s.keptSince = kept.time("since", kept.has("count"));
    f.take(kept);
    s.journalAt = f.time("journal_at");
    JsonFields problems(f, "problems", false);
    s.serverUnreachable = problems.boolean("server_unreachable");
    s.resumedAfterS = int(problems.integer("resumed_after_s", 0, kMaxSeconds, -1));
    s.setAside = problems.boolean("set_aside");
    JsonFields database(problems, "database", false);
    s.databaseFailure = int(database.integer("code", 1, 65535, 0, database.has("driver")));
    s.driverCode = database.text("driver", 16);
    problems.take(database);
    f.take(problems);
    return f.result(std::move(s));
}
