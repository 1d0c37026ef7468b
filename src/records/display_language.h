#pragma once
// The language a student's card, lists and summary are shown in, chosen by their department.

#include "records.h"

#include <QString>
#include <QStringList>

// Chosen by the lower-cased first letter of the department's Russian name: "р", "к", "а".
enum class DisplayLanguage { None, Ru, Kz, Eng };
DisplayLanguage languageLetter(const QString &nameotdelenie_ru);
// The suffix of the fields and rows of a language: "_ru", "_kz", "_eng".
QString languageSuffix(DisplayLanguage language);
// "_ru", "_kz", "_eng" in that order.
const QStringList &languageSuffixes();
// The discipline's name in the language, the Russian one where that is empty or none is chosen.
QString disciplineName(const DisciplineRecord &discipline, DisplayLanguage language);
