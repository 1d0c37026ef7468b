#include "page_view.h"

#include <QMouseEvent>

PageImage::PageImage(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("pageImage"));
    setMouseTracking(true);
    setScaledContents(true);
}

void PageImage::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT pointerMoved(event->position().toPoint());
    QLabel::mouseMoveEvent(event);
}

void PageImage::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT pointerPressed(event->position().toPoint());
    QLabel::mousePressEvent(event);
}

PageView::PageView(QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("pageScroll"));
    setFocusPolicy(Qt::StrongFocus);
    setWidgetResizable(false);
    host_ = new QWidget;
    host_->setObjectName(QStringLiteral("pageHost"));
    host_->setStyleSheet(QStringLiteral("background: black;"));
    image_ = new PageImage(host_);
    image_->setStyleSheet(QStringLiteral("background: white;"));
    setWidget(host_);
}

void PageView::showBitmap(const QImage &bitmap, int zoom)
{
    bitmap_ = bitmap;
    pageSize_ = bitmap_.size();
    image_->setPixmap(QPixmap::fromImage(bitmap_));
    image_->resize(bitmap_.width() * zoom / 150, bitmap_.height() * zoom / 150);
    centre();
}

void PageView::showBlank(QSize pageSize, int zoom)
{
    bitmap_ = QImage();
    pageSize_ = pageSize;
    image_->clear();
    image_->resize(pageSize.width() * zoom / 150, pageSize.height() * zoom / 150);
    centre();
}

void PageView::setZoom(int zoom)
{
    if (zoom < 100 || zoom > 150 || pageSize_.isEmpty())
        return;
    image_->resize(int(pageSize_.width() / 1.5 * zoom / 100), int(pageSize_.height() / 1.5 * zoom / 100));
    centre();
}

void PageView::centre()
{
    const int a = width() - 10;
    const int width = image_->width();
    image_->move(width < a ? (a - width) / 2 : 0, 0);
    host_->resize(std::max(viewport()->width(), width), image_->height());
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    centre();
}
