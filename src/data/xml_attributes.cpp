#include "xml_attributes.h"

QString attributeIgnoringCase(const QXmlStreamAttributes &attributes, QStringView name)
{
    for (const auto &a : attributes)
        if (a.qualifiedName().compare(name, Qt::CaseInsensitive) == 0)
            return a.value().toString();
    return {};
}

void setXmlSource(QXmlStreamReader &reader, const QVariant &document)
{
    if (document.typeId() == QMetaType::QByteArray)
        reader.addData(document.toByteArray());
    else
        reader.addData(document.toString());
}
