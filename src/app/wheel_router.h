#pragma once
// Wheel turns act on the control under the pointer, not on the focused one. Over the page,
// the page takes the focus and scrolls 40 pixels a notch; over a grid, the grid takes the
// focus. A turn over no window of the program is dropped.

#include <QObject>
#include <QPointer>

class QAbstractScrollArea;

class WheelRouter : public QObject
{
    Q_OBJECT
public:
    // page: the page scroll box.
    explicit WheelRouter(QAbstractScrollArea *page, QObject *parent = nullptr);

    // Scrolls the page for a wheel delta (120 a notch): a third of it, in pixels.
    static void scrollPage(QAbstractScrollArea *page, QPoint angleDelta);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QAbstractScrollArea> page_;
};
