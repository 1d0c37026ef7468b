#include "topic_quotas.h"

#include "data/names.h"
#include "data/xml_attributes.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <numeric>

namespace {

// Without this the student would be told the bank is short of questions, and the operator would
// look for the fault in the bank.
[[noreturn]] void damaged(const QString &why)
{
    throw QuotaError(
        QStringLiteral(
            "Шаблон выборки этой дисциплины повреждён: %1. Тест не сформирован; обратитесь к администратору.")
            .arg(why)
            .toStdString());
}

[[noreturn]] void damagedTopic(const QString &topic, const QString &why)
{
    damaged(QStringLiteral("в его списке тем (DetailViborka) у темы «%1» %2").arg(topic, why));
}

// A count of questions: a negative one is no count, whatever the draw would make of it.
int count(const QXmlStreamAttributes &attributes, const QString &name, const QString &topic)
{
    const auto found = findNamed(attributes, name, &QXmlStreamAttribute::qualifiedName);
    if (found == attributes.end())
        damagedTopic(topic, QStringLiteral("нет значения %1").arg(name));
    const QString text = found->value().toString();
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        damagedTopic(topic, QStringLiteral("значение %1 («%2») не является целым числом").arg(name, text));
    if (value < 0)
        damagedTopic(topic, QStringLiteral("значение %1 отрицательно (%2)").arg(name).arg(value));
    return value;
}

} // namespace

std::vector<TopicQuota> parseTopicQuotas(const QVariant &document, bool withNumbers)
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
    if (!rooted || xml.hasError()) {
        if (withNumbers)
            damaged(QStringLiteral("его список тем (DetailViborka) не читается"));
        return {};
    }
    static const std::array<QString, 4> b = {QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("b3"),
                                             QStringLiteral("b4")};
    static const std::array<QString, 4> countb = {QStringLiteral("countb1"), QStringLiteral("countb2"),
                                                  QStringLiteral("countb3"), QStringLiteral("countb4")};
    std::vector<TopicQuota> entries;
    for (const QXmlStreamAttributes &attributes : read) {
        TopicQuota &q = entries.emplace_back();
        q.topic = attributeIgnoringCase(attributes, u"tema");
        for (std::size_t level = 0; withNumbers && level < 4; ++level) {
            q.b[level] = count(attributes, b[level], q.topic);
            q.countb[level] = count(attributes, countb[level], q.topic);
        }
    }
    return entries;
}

void requireTargetsWithinQuotas(const std::vector<TopicQuota> &entries, const std::array<int, 4> &targets)
{
    if (entries.empty() && std::any_of(targets.begin(), targets.end(), [](int target) { return target > 0; }))
        damaged(QStringLiteral("его список тем (DetailViborka) не содержит ни одной темы"));
    for (std::size_t level = 0; level < 4; ++level) {
        // A topic takes no more than its quota of a level, so their sum bounds what the draw can take.
        const qint64 quotas = std::accumulate(entries.begin(), entries.end(), qint64(0),
                                              [&](qint64 sum, const TopicQuota &q) { return sum + q.b[level]; });
        if (quotas < targets[level])
            damaged(QStringLiteral("в его списке тем (DetailViborka) вопросов по %1 %2 меньше, чем шаблон берёт в "
                                   "тест (%3 из %4)")
                        .arg(int(level) + 1)
                        .arg(level == 0 ? QStringLiteral("баллу") : QStringLiteral("балла"))
                        .arg(quotas)
                        .arg(targets[level]));
    }
}
