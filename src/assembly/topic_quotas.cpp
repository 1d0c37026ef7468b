#include "topic_quotas.h"

#include "data/xml_attributes.h"

#include <QXmlStreamReader>

namespace {

int integer(const QXmlStreamAttributes &attributes, const QString &name, const QString &tema)
{
    bool ok = false;
    const int value = attributeIgnoringCase(attributes, name).trimmed().toInt(&ok);
    if (!ok)
        throw QuotaError(QStringLiteral("В шаблоне выборки у темы \"%1\" значение %2 не является целым числом.")
                             .arg(tema, name)
                             .toStdString());
    return value;
}

} // namespace

std::vector<TopicQuota> parseTopicQuotas(const QByteArray &document, bool withNumbers)
{
    std::vector<TopicQuota> entries;
    QXmlStreamReader xml(document);
    if (!xml.readNextStartElement())
        return entries;
    // Only elements are entries: layout whitespace between them is not a topic.
    while (xml.readNextStartElement()) {
        TopicQuota q;
        const QXmlStreamAttributes attributes = xml.attributes();
        q.tema = attributeIgnoringCase(attributes, u"tema");
        if (withNumbers) {
            for (int level = 0; level < 4; ++level) {
                q.b[std::size_t(level)] = integer(attributes, QStringLiteral("b%1").arg(level + 1), q.tema);
                q.countb[std::size_t(level)] = integer(attributes, QStringLiteral("countb%1").arg(level + 1), q.tema);
            }
        }
        entries.push_back(q);
        xml.skipCurrentElement();
    }
    return entries;
}
