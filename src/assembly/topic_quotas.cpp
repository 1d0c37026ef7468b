#include "topic_quotas.h"

#include "data/names.h"
#include "data/xml_attributes.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <numeric>

namespace {

Failure damagedTopic(OutcomeCode code, const QString &topic, QStringList args)
{
    args.prepend(topic);
    return Failure(code, std::move(args));
}

// A count of questions: a negative one is no count, whatever the draw would make of it.
Result<int> count(const QXmlStreamAttributes &attributes, const QString &name, const QString &topic)
{
    const auto found = findNamed(attributes, name, &QXmlStreamAttribute::qualifiedName);
    if (found == attributes.end())
        return damagedTopic(OutcomeCode::TopicValueMissing, topic, {name});
    const QString text = found->value().toString();
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return damagedTopic(OutcomeCode::TopicValueNotInteger, topic, {name, text});
    if (value < 0)
        return damagedTopic(OutcomeCode::TopicValueNegative, topic, {name, QString::number(value)});
    return value;
}

// The entries' attributes, or none when the document is not whole.
std::optional<std::vector<QXmlStreamAttributes>> readEntries(const QVariant &document)
{
    QXmlStreamReader xml;
    setXmlSource(xml, document);
    std::vector<QXmlStreamAttributes> read;
    const bool rooted = xml.readNextStartElement();
    // Only elements are entries: layout whitespace between them is not a topic.
    while (rooted && xml.readNextStartElement()) {
        read.push_back(xml.attributes());
        xml.skipCurrentElement();
    }
    while (!xml.atEnd())
        xml.readNext();
    // The whole document first: a truncated one is damaged, whatever its last entry lacks.
    if (!rooted || xml.hasError())
        return std::nullopt;
    return read;
}

} // namespace

std::vector<TopicQuota> parseTopics(const QVariant &document)
{
    std::vector<TopicQuota> entries;
    for (const QXmlStreamAttributes &attributes : readEntries(document).value_or(std::vector<QXmlStreamAttributes>{}))
        entries.emplace_back().topic = attributeIgnoringCase(attributes, u"tema");
    return entries;
}

Result<std::vector<TopicQuota>> parseTopicQuotas(const QVariant &document)
{
    const std::optional<std::vector<QXmlStreamAttributes>> read = readEntries(document);
    // Said as damaged: else the student would be told the bank is short of questions, and the
    // operator would look for the fault in the bank.
    if (!read)
        return Failure(OutcomeCode::TopicListUnreadable);
    static const std::array<QString, 4> b = {QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("b3"),
                                             QStringLiteral("b4")};
    static const std::array<QString, 4> countb = {QStringLiteral("countb1"), QStringLiteral("countb2"),
                                                  QStringLiteral("countb3"), QStringLiteral("countb4")};
    std::vector<TopicQuota> entries;
    for (const QXmlStreamAttributes &attributes : *read) {
        TopicQuota &q = entries.emplace_back();
        q.topic = attributeIgnoringCase(attributes, u"tema");
        for (std::size_t level = 0; level < 4; ++level) {
            const Result<int> quota = count(attributes, b[level], q.topic);
            if (!quota)
                return quota.failure();
            const Result<int> bound = count(attributes, countb[level], q.topic);
            if (!bound)
                return bound.failure();
            q.b[level] = *quota;
            q.countb[level] = *bound;
        }
    }
    return entries;
}

Status requireTargetsWithinQuotas(const std::vector<TopicQuota> &entries, const std::array<int, 4> &targets)
{
    if (entries.empty() && std::any_of(targets.begin(), targets.end(), [](int target) { return target > 0; }))
        return Failure(OutcomeCode::TopicListEmpty);
    for (std::size_t level = 0; level < 4; ++level) {
        // A topic takes no more than its quota of a level, so their sum bounds what the draw can take.
        const qint64 quotas = std::accumulate(entries.begin(), entries.end(), qint64(0),
                                              [&](qint64 sum, const TopicQuota &q) { return sum + q.b[level]; });
        if (quotas < targets[level])
            return Failure(OutcomeCode::TopicQuotasShort,
                           {QString::number(level + 1), QString::number(quotas), QString::number(targets[level])});
    }
    return Done{};
}
