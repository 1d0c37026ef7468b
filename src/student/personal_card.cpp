#include "personal_card.h"

#include <QEvent>

const std::vector<CardRow> &cardRows()
{
    // Captions are Russian sources: each language's rows read in the language they are shown in.
    static const std::vector<CardRow> rows{
        {QStringLiteral("iks"), QStringLiteral(QT_TRANSLATE_NOOP("PersonalCard", "ИКC"))},
        {QStringLiteral("fullName_ru"), QStringLiteral(QT_TRANSLATE_NOOP("PersonalCard", "ФИО"))},
        {QStringLiteral("speciality_ru"), QStringLiteral(QT_TRANSLATE_NOOP("PersonalCard", "Специальность"))},
        {QStringLiteral("department_ru"), QStringLiteral(QT_TRANSLATE_NOOP("PersonalCard", "Отделение"))},
        {QStringLiteral("studyPeriod_ru"), QStringLiteral(QT_TRANSLATE_NOOP("PersonalCard", "Срок обучения"))},
        {QStringLiteral("studyForm_ru"), QStringLiteral(QT_TRANSLATE_NOOP("PersonalCard", "Форма обучения"))},
        {QStringLiteral("fullName_kz"), QStringLiteral(QT_TRANSLATE_NOOP("PersonalCard", "ФИО"))},
        {QStringLiteral("speciality_kz"), QStringLiteral(QT_TRANSLATE_NOOP("PersonalCard", "Специальность"))},
        {QStringLiteral("department_kz"), QStringLiteral(QT_TRANSLATE_NOOP("PersonalCard", "Отделение"))},
        {QStringLiteral("studyPeriod_kz"), QStringLiteral(QT_TRANSLATE_NOOP("PersonalCard", "Срок обучения"))},
        {QStringLiteral("studyForm_kz"), QStringLiteral(QT_TRANSLATE_NOOP("PersonalCard", "Форма обучения"))},
        {QStringLiteral("fullName_eng"), QStringLiteral(QT_TRANSLATE_NOOP("PersonalCard", "ФИО"))},
        {QStringLiteral("speciality_eng"), QStringLiteral(QT_TRANSLATE_NOOP("PersonalCard", "Специальность"))},
        {QStringLiteral("department_eng"), QStringLiteral(QT_TRANSLATE_NOOP("PersonalCard", "Отделение"))},
        {QStringLiteral("studyPeriod_eng"), QStringLiteral(QT_TRANSLATE_NOOP("PersonalCard", "Срок обучения"))},
        {QStringLiteral("studyForm_eng"), QStringLiteral(QT_TRANSLATE_NOOP("PersonalCard", "Форма обучения"))},
        {QStringLiteral("course"), QStringLiteral(QT_TRANSLATE_NOOP("PersonalCard", "Курс"))},
        {QStringLiteral("semester"), QStringLiteral(QT_TRANSLATE_NOOP("PersonalCard", "Семестр"))},
    };
    return rows;
}

PersonalCard::PersonalCard(QWidget *parent) : VerticalGrid(143, parent)
{
    setObjectName(QStringLiteral("card"));
    for (const CardRow &row : cardRows())
        addText(row.name, row.caption, CellStyle::Header);
    retranslate();
    fitHeight();
}

void PersonalCard::retranslate()
{
    for (const CardRow &row : cardRows())
        setCaption(row.name, tr(row.caption.toUtf8().constData()));
}

void PersonalCard::changeEvent(QEvent *event)
{
    VerticalGrid::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void PersonalCard::fitHeight()
{
    // Row 0 gives the height for every row. With one language shown, 8 of the 18 rows count: five
    // of that language, plus IKS, course and semester.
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
