#include "personal_card.h"

PersonalCard::PersonalCard(QWidget *parent) : VerticalGrid(143, parent)
{
    setObjectName(QStringLiteral("oVG_Kart"));
    for (const CardRow &row : kartRows())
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

void PersonalCard::fill(const SessionState &state)
{
    for (const auto &[row, value] : kartValues(state))
        setValue(row, value);
}

void PersonalCard::showLanguage(DisplayLanguage language)
{
    if (language == DisplayLanguage::None)
        return;
    const QString shown = languageSuffix(language);
    setRowVisible(QStringLiteral("oVG_Kart_ICS"), true);
    for (const CardRow &row : kartRows()) {
        for (const QString &suffix : languageSuffixes())
            if (row.name.endsWith(suffix))
                setRowVisible(row.name, suffix == shown);
    }
    setRowVisible(QStringLiteral("oVG_Kart_num_kurs"), true);
    setRowVisible(QStringLiteral("oVG_Kart_term"), true);
    fitHeight();
}
