/*
 * Finds XML attributes by name without regard to case, and feeds a stream reader from a variant.
 */
#include "xml_attributes.h"

#include "names.h"

QString attributeIgnoringCase(const QXmlStreamAttributes &attributes, QStringView name)
{
    const auto it = findNamed(attributes, name, &QXmlStreamAttribute::qualifiedName);
    return it == attributes.end() ? QString() : it->value().toString();
}

void setXmlSource(QXmlStreamReader &reader, const QVariant &document)
{
    // Bytes are passed on undecoded, so that the reader detects their encoding itself.
    if (document.typeId() == QMetaType::QByteArray)
        reader.addData(document.toByteArray());
    else
        reader.addData(document.toString());
}
