#pragma once
// A grid column bound to a result-set field.

#include "cell_style.h"

#include <QCoreApplication>
#include <QString>

#include <vector>

struct GridColumn
{
    QString name;    // the column's own name, e.g. "history_sb"
    QString field;   // the result-set field it shows
    QString caption; // header text; empty for none
    int width = 60;  // pixels
    bool visible = true;
    bool centred = false;
    CellStyle style = CellStyle::TreeBack;
    // caption is the Russian source of a translation in this context; null: shown as it is.
    const char *captionContext = nullptr;
};

// The header text of column in the current language.
QString shownCaption(const GridColumn &column);

inline QString shownCaption(const GridColumn &column)
{
    return column.captionContext && !column.caption.isEmpty()
               ? QCoreApplication::translate(column.captionContext, column.caption.toUtf8().constData())
               : column.caption;
}

// The position of the column with this name; -1 when absent.
inline int columnIndexOf(const std::vector<GridColumn> &columns, QStringView name)
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == name)
            return int(i);
    return -1;
}
