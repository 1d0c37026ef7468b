#include "personal_card.h"

const std::vector<CardRow> &cardRows()
{
    static const std::vector<CardRow> rows{
        {QStringLiteral("iks"), QStringLiteral("ИКC")},
        {QStringLiteral("fullName_ru"), QStringLiteral("ФИО")},
        {QStringLiteral("speciality_ru"), QStringLiteral("Специальность")},
        {QStringLiteral("department_ru"), QStringLiteral("Отделение")},
        {QStringLiteral("studyPeriod_ru"), QStringLiteral("Срок обучения")},
        {QStringLiteral("studyForm_ru"), QStringLiteral("Форма обучения")},
        {QStringLiteral("fullName_kz"), QStringLiteral("Аты жөні")},
        {QStringLiteral("speciality_kz"), QStringLiteral("Манмаңдығы")},
        {QStringLiteral("department_kz"), QStringLiteral("Бөлімі")},
        {QStringLiteral("studyPeriod_kz"), QStringLiteral("Оқу мерзімі")},
        {QStringLiteral("studyForm_kz"), QStringLiteral("Оқу түрі")},
        {QStringLiteral("fullName_eng"), QStringLiteral("Name")},
        {QStringLiteral("speciality_eng"), QStringLiteral("Special")},
        {QStringLiteral("department_eng"), QStringLiteral("Education language")},
        {QStringLiteral("studyPeriod_eng"), QStringLiteral("Education period")},
        {QStringLiteral("studyForm_eng"), QStringLiteral("Form of education")},
        {QStringLiteral("course"), QStringLiteral("Курс")},
        {QStringLiteral("semester"), QStringLiteral("Семестр")},
    };
    return rows;
}

PersonalCard::PersonalCard(QWidget *parent) : VerticalGrid(143, parent)
{
    setObjectName(QStringLiteral("card"));
    for (const CardRow &row : cardRows())
        addText(row.name, row.caption, CellStyle::Header);
    fitHeight();
}

void PersonalCard::fitHeight()
{
    int visible = 0;
    for (int row = 0; row < rowCount(); ++row)
        visible += isRowHidden(row) ? 0 : 1;
    setFixedHeight(visible * rowHeight(0) + 2 * frameWidth());
}

void PersonalCard::fill(const SignedInStudent &signedIn, const SemesterRecord &semester)
{
    for (const auto &[row, value] : cardValues(signedIn, semester))
        setValue(row, value);
}

void PersonalCard::clear()
{
    for (const CardRow &row : cardRows())
        setValue(row.name, QString());
}

void PersonalCard::showLanguage(DisplayLanguage language)
{
    if (language == DisplayLanguage::None)
        return;
    const QString shown = languageSuffix(language);
    setRowVisible(QStringLiteral("iks"), true);
    for (const CardRow &row : cardRows()) {
        for (const QString &suffix : languageSuffixes())
            if (row.name.endsWith(suffix))
                setRowVisible(row.name, suffix == shown);
    }
    setRowVisible(QStringLiteral("course"), true);
    setRowVisible(QStringLiteral("semester"), true);
    fitHeight();
}
