#include "grid_view.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>

GridView::GridView(QWidget *parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setWordWrap(false);
    horizontalHeader()->setFixedHeight(32);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(12); // the indicator column
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

void GridView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (model() && model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop, emptyText());
}

QString GridView::emptyText() const
{
    return emptyText_.isEmpty() ? tr("Отсутсвуют данные") : emptyText_;
}

void GridView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() != QEvent::LanguageChange || !model())
        return;
    if (const int columns = model()->columnCount(); columns > 0)
        Q_EMIT model()->headerDataChanged(Qt::Horizontal, 0, columns - 1);
    viewport()->update();
}

void GridView::commitEditing()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    for (QWidget *editor : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (editor->isVisible()) {
            // Committed before closing, because closing an editor does not itself store what was
            // typed.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
}
