#include "personal_card.h"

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
