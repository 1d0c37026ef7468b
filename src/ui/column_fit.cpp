#include "column_fit.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace {

int longestWord(const QHeaderView *header, int column)
{
    const QString caption = header->model()->headerData(column, header->orientation(), Qt::DisplayRole).toString();
    const QFontMetrics metrics(header->font());
    int widest = 0;
    for (const QString &word : caption.split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    // The header's own padding and its sort indicator's room.
    return widest == 0 ? 0 : widest + 16;
}

} // namespace

int fitColumnToContent(QAbstractItemView *view, QHeaderView *header, int column, int limit)
{
    // Measured with the style sheet applied: a view measured before it is polished keeps the
    // unstyled row height it cached.
    view->ensurePolished();
    const int now = header->sectionSize(column);
    const int wanted = std::min(limit, std::max(view->sizeHintForColumn(column), longestWord(header, column)));
    if (wanted > now)
        header->resizeSection(column, wanted);
    return std::max(now, wanted);
}

int fitShownColumns(QAbstractItemView *view, QHeaderView *header, QHeaderView *rowHeader, int keep)
{
    int total = 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width();
    if (rowHeader && !rowHeader->isHidden())
        total += rowHeader->width();
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            total += c == keep ? header->sectionSize(c) : fitColumnToContent(view, header, c);
    return total;
}
