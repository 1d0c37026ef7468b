/*
 * Walks a selection template's XML and turns the children of its root into TopicQuota entries.
 * parseTopicQuotas pulls one element at a time from the reader, and integer converts its
 * attributes when numbers are wanted. A bad number leaves by exception, while bad XML ends in an
 * empty list.
 */
#include "topic_quotas.h"

#include "data/xml_attributes.h"

#include <QXmlStreamReader>

namespace {

int integer(const QXmlStreamAttributes &attributes, const QString &name, const QString &topic)
{
    bool ok = false;
    // Blank text fails toInt as letters do: "" and "2.5" both throw, while " 3 " gives 3.
    const int value = attributeIgnoringCase(attributes, name).trimmed().toInt(&ok);
    if (!ok)
        throw QuotaError(QStringLiteral("В шаблоне выборки у темы \"%1\" значение %2 не является целым числом.")
                             .arg(topic, name)
                             .toStdString());
    return value;
}

} // namespace

std::vector<TopicQuota> parseTopicQuotas(const QVariant &document, bool withNumbers)
{
    std::vector<TopicQuota> entries;
    QXmlStreamReader xml;
    setXmlSource(xml, document);
    if (!xml.readNextStartElement())
        return entries;
    // Only elements are entries: layout whitespace between them is not a topic.
    while (xml.readNextStartElement()) {
        TopicQuota q;
        const QXmlStreamAttributes attributes = xml.attributes();
        q.topic = attributeIgnoringCase(attributes, u"tema");
        if (withNumbers) {
            static const std::array<QString, 4> b = {QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("b3"),
                                                     QStringLiteral("b4")};
            static const std::array<QString, 4> countb = {QStringLiteral("countb1"), QStringLiteral("countb2"),
                                                          QStringLiteral("countb3"), QStringLiteral("countb4")};
            for (std::size_t level = 0; level < 4; ++level) {
                q.b[level] = integer(attributes, b[level], q.topic);
                q.countb[level] = integer(attributes, countb[level], q.topic);
            }
        }
        entries.push_back(q);
        // Moves past this topic's end tag. Without it the next readNextStartElement would meet
        // that end tag, return false and stop the loop after one topic.
        xml.skipCurrentElement();
    }
    while (!xml.atEnd())
        xml.readNext();
    // A truncated or malformed template must not start a test from the topics read so far.
    if (xml.hasError())
        entries.clear();
    return entries;
}
