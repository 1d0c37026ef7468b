#include "display_language.h"

DisplayLanguage languageLetter(const QString &nameotdelenie_ru)
{
    if (nameotdelenie_ru.isEmpty())
        return DisplayLanguage::None;
    switch (nameotdelenie_ru.at(0).toLower().unicode()) {
    case u'р':
        return DisplayLanguage::Ru;
    case u'к':
        return DisplayLanguage::Kz;
    case u'а':
        return DisplayLanguage::Eng;
    default:
        return DisplayLanguage::None;
    }
}

QString languageSuffix(DisplayLanguage language)
{
    switch (language) {
    case DisplayLanguage::Ru:
        return QStringLiteral("_ru");
    case DisplayLanguage::Kz:
        return QStringLiteral("_kz");
    case DisplayLanguage::Eng:
        return QStringLiteral("_eng");
    case DisplayLanguage::None:
        break;
    }
    return {};
}

const QStringList &languageSuffixes()
{
    static const QStringList suffixes{QStringLiteral("_ru"), QStringLiteral("_kz"), QStringLiteral("_eng")};
    return suffixes;
}

QString disciplineName(const DisciplineRecord &discipline, DisplayLanguage language)
{
    const QString &named = language == DisplayLanguage::Kz    ? discipline.namedis_kz
                           : language == DisplayLanguage::Eng ? discipline.namedis_eng
                                                              : discipline.namedis_ru;
    return named.isEmpty() ? discipline.namedis_ru : named;
}
