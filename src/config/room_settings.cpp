#include "room_settings.h"

#include <QRegularExpression>

#include <functional>
#include <map>

namespace {

using Setter = std::function<bool(RoomSettings &, const QString &)>;

bool oneLine(const QString &v)
{
    return !v.isEmpty() && v.size() <= 4096 &&
           std::none_of(v.cbegin(), v.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

Setter text(QString RoomSettings::*member)
{
    return [member](RoomSettings &s, const QString &v) {
        s.*member = v;
        return oneLine(v);
    };
}

Setter name(QString RoomSettings::*member)
{
    return [member](RoomSettings &s, const QString &v) {
        s.*member = v;
        return isRoomName(v);
    };
}

Setter absolutePath(QString RoomSettings::*member)
{
    return [member](RoomSettings &s, const QString &v) {
        s.*member = v;
        return oneLine(v) && v.startsWith(u'/');
    };
}

const std::map<QString, Setter> &setters()
{
    static const std::map<QString, Setter> all{
        {QStringLiteral("broker"),
         [](RoomSettings &s, const QString &v) {
             static const QRegularExpression host(QStringLiteral("\\A[A-Za-z0-9.:-]{1,253}\\z"));
             s.brokerHost = v;
             return host.match(v).hasMatch();
         }},
        {QStringLiteral("port"),
         [](RoomSettings &s, const QString &v) {
             bool ok = false;
             s.brokerPort = v.toInt(&ok);
             return ok && s.brokerPort > 0 && s.brokerPort < 65536;
         }},
        {QStringLiteral("ca_file"), absolutePath(&RoomSettings::caFile)},
        {QStringLiteral("account"), text(&RoomSettings::account)},
        {QStringLiteral("password_file"), absolutePath(&RoomSettings::passwordFile)},
        {QStringLiteral("college"), name(&RoomSettings::college)},
        {QStringLiteral("room"), name(&RoomSettings::room)},
        {QStringLiteral("seat"), name(&RoomSettings::seat)},
        {QStringLiteral("resume_needs_approval"),
         [](RoomSettings &s, const QString &v) {
             s.resumeNeedsApproval = v == u"yes";
             return v == u"yes" || v == u"no";
         }},
    };
    return all;
}

} // namespace

bool isRoomName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z0-9._-]{1,32}\\z"));
    return pattern.match(name).hasMatch();
}

RoomSection roomSection(const std::vector<IniEntry> &entries, const QString &file, RoomPart part)
{
    RoomSection section;
    RoomSettings settings;
    std::map<QString, int> seen;
    for (const IniEntry &e : entries) {
        if (e.section != u"room")
            continue;
        section.present = true;
        const auto setter = setters().find(e.key);
        const bool boardSeat = part == RoomPart::Board && e.key == u"seat";
        if (setter == setters().end() || boardSeat) {
            section.problems.push_back(Outcome(OutcomeCode::UnknownKey, {QString::number(e.line), e.key, e.section}));
            continue;
        }
        if (const auto [it, fresh] = seen.emplace(e.key, e.line); !fresh) {
            section.problems.push_back(
                Outcome(OutcomeCode::KeyRepeated, {QString::number(e.line), e.key, QString::number(it->second)}));
            continue;
        }
        if (!setter->second(settings, e.value))
            section.problems.push_back(Outcome(OutcomeCode::RoomSettingBad, {file, e.key, e.value}));
    }
    if (!section.present)
        return section;
    QStringList needed{QStringLiteral("broker"),        QStringLiteral("ca_file"), QStringLiteral("account"),
                       QStringLiteral("password_file"), QStringLiteral("college"), QStringLiteral("room")};
    if (part == RoomPart::Seat)
        needed << QStringLiteral("seat");
    for (const QString &key : needed)
        if (!seen.count(key))
            section.problems.push_back(Outcome(OutcomeCode::RoomSettingMissing, {file, key}));
    if (section.problems.empty())
        section.settings = settings;
    return section;
}
