#pragma once
// XML documents stored by other programs: attribute names are matched ignoring letter case,
// and a document may arrive as text or as bytes that follow their own declaration.

#include <QString>
#include <QVariant>
#include <QXmlStreamReader>

// The first attribute of that name, ignoring case; empty when there is none.
QString attributeIgnoringCase(const QXmlStreamAttributes &attributes, QStringView name);

void setXmlSource(QXmlStreamReader &reader, const QVariant &document);
