#include "topic_quotas.h"

#include "data/xml_attributes.h"

#include <QXmlStreamReader>

namespace {

int integer(const QXmlStreamAttributes &attributes, const QString &name, const QString &topic)
{
    bool ok = false;
    const int value = attributeIgnoringCase(attributes, name).trimmed().toInt(&ok);
    if (!ok)
        throw QuotaError(QStringLiteral("В шаблоне выборки у темы \"%1\" значение %2 не является целым числом.")
                             .arg(topic, name)
                             .toStdString());
    return value;
}

// A draw from the topics read so far would be no draw of this template, and without this the
// student would be told the bank is short of questions.
[[noreturn]] void damaged()
{
    throw QuotaError(QStringLiteral("Шаблон выборки этой дисциплины повреждён: его список тем (DetailViborka) не "
                                    "читается. Тест не сформирован; обратитесь к администратору.")
                         .toStdString());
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
            damaged();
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
            q.b[level] = integer(attributes, b[level], q.topic);
            q.countb[level] = integer(attributes, countb[level], q.topic);
        }
    }
    return entries;
}
