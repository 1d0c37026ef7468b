#include "detail_document.h"

#include "data/xml_attributes.h"

#include <QXmlStreamReader>

ResultSet detailRows(const QVariant &detailres)
{
    const QStringList columns{QStringLiteral("uid_vop"), QStringLiteral("rowid"),    QStringLiteral("idvop"),
                              QStringLiteral("Tema"),    QStringLiteral("VashOtv"),  QStringLiteral("PravOtv"),
                              QStringLiteral("Ball"),    QStringLiteral("typeshab"), QStringLiteral("zakotk")};
    std::vector<std::vector<QVariant>> rows;
    if (detailres.isNull())
        return ResultSet(columns, std::vector<QVariant>{});
    QXmlStreamReader xml;
    setXmlSource(xml, detailres);
    if (xml.readNextStartElement()) {
        while (xml.readNextStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            bool rowOk = false, idOk = false;
            const int rowid = attributeIgnoringCase(a, u"rowid").toInt(&rowOk);
            const int idvop = attributeIgnoringCase(a, u"idvop").toInt(&idOk);
            if (!rowOk || !idOk)
                break;
            rows.push_back({attributeIgnoringCase(a, u"uid_vop"), rowid, idvop, attributeIgnoringCase(a, u"tema"),
                            attributeIgnoringCase(a, u"VashOtv"), attributeIgnoringCase(a, u"PravOtv"),
                            attributeIgnoringCase(a, u"Ball"), attributeIgnoringCase(a, u"typeshab"),
                            attributeIgnoringCase(a, u"zakotk")});
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError && rows.empty())
        return ResultSet(columns, std::vector<QVariant>{});
    return ResultSet(columns, std::move(rows));
}
