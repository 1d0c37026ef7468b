/*
 * Filters wheel events and sends each by what lies under the pointer. Over the page it scrolls the
 * page itself and consumes the event; over an item view it only moves the focus and lets the event
 * go on, so the view scrolls in its usual way.
 */
#include "wheel_router.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

WheelRouter::WheelRouter(QAbstractScrollArea *page, QObject *parent) : QObject(parent), page_(page) {}

void WheelRouter::scrollPage(QAbstractScrollArea *page, QPoint angleDelta)
{
    QScrollBar *bar = angleDelta.y() != 0 ? page->verticalScrollBar() : page->horizontalScrollBar();
    const int delta = angleDelta.y() != 0 ? angleDelta.y() : angleDelta.x();
    // A positive delta scrolls up: with the bar at 200, a notch of 120 gives 160 and one of -120
    // gives 240. setValue() keeps the result within the bar's range.
    bar->setValue(bar->value() - delta / 3);
}

bool WheelRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    QWidget *under = QApplication::widgetAt(wheel->globalPosition().toPoint());
    if (!under)
        return true;
    // page_ is a QPointer and turns null when the page is destroyed; this branch is then skipped.
    if (page_ && (under == page_ || page_->isAncestorOf(under))) {
        if (watched != page_->viewport() || !page_->hasFocus()) {
            page_->setFocus(Qt::MouseFocusReason);
        }
        scrollPage(page_, wheel->angleDelta());
        return true;
    }
    // The widget under the pointer is often a view's viewport or a cell widget, so the nearest
    // item view is looked for among its parents.
    for (QWidget *w = under; w; w = w->parentWidget()) {
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            if (!view->hasFocus())
                view->setFocus(Qt::MouseFocusReason);
            break;
        }
    }
    return false;
}
