#pragma once
// The single-byte code page that stands in for the Windows ANSI code page: Windows-1251.

#include <QByteArray>
#include <QString>

namespace ansi {

// Characters the code page cannot represent become '?'.
QByteArray encode(QStringView text);
QString decode(const QByteArray &bytes);
// encode then decode: keeps only what the code page represents.
QString roundTrip(QStringView text);
bool representable(QStringView text);

} // namespace ansi
