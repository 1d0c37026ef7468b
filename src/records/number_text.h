#pragma once
// Numbers as a person reads them in the client: the locale's decimal mark, no needless digits.

#include <QLocale>
#include <QString>

inline QString decimalText(double value)
{
    return QLocale().toString(value, 'g', QLocale::FloatingPointShortest);
}
