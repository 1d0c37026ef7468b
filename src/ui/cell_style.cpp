/*
 * Turns a CellStyle into a background, a text colour and a weight, which styleRole packs into the
 * variants Qt asks for by role. An empty variant leaves the choice to the view, so a style
 * overrides only what it sets.
 */
#include "cell_style.h"

QColor styleBackground(CellStyle style)
{
    switch (style) {
    case CellStyle::TreeSelection:
        return QColor(0xD6, 0xE3, 0x8A);
    case CellStyle::Header:
        return QColor(0xF8, 0xF8, 0xF8);
    case CellStyle::Error:
        return QColor(0xFE, 0xEB, 0xE7);
    case CellStyle::SelectedDoc:
        return QColor(0xD3, 0xED, 0xFE);
    case CellStyle::Back:
        return QColor(0xFA, 0xEE, 0xCB);
    // Named one by one instead of through a default, so a compiler can warn when a new style is
    // forgotten; these three end in white.
    case CellStyle::TreeBack:
    case CellStyle::RowID:
    case CellStyle::Error1:
        break;
    }
    return QColor(Qt::white);
}

QColor styleForeground(CellStyle style)
{
    switch (style) {
    case CellStyle::Error1:
        return QColor(0xC4, 0x00, 0x00);
    case CellStyle::TreeBack:
    case CellStyle::SelectedDoc:
        return {};
    default:
        return QColor(Qt::black);
    }
}

bool styleBold(CellStyle style)
{
    return style == CellStyle::RowID || style == CellStyle::Header || style == CellStyle::Error1;
}

QVariant styleRole(CellStyle style, int role, const QFont &base)
{
    switch (role) {
    case Qt::BackgroundRole:
        return QBrush(styleBackground(style));
    case Qt::ForegroundRole: {
        const QColor c = styleForeground(style);
        // A brush made from an invalid colour would still count as a value and override the view's
        // own text colour.
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    case Qt::FontRole:
        if (styleBold(style)) {
            // Only the weight changes; family and size stay those of base.
            QFont f = base;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}
