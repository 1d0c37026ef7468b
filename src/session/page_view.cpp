#include "page_view.h"

#include "page_renderer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

PageImage::PageImage(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("pageImage"));
    setMouseTracking(true);
}

void PageImage::setPicture(QImage picture)
{
    picture_ = std::move(picture);
    scaled_ = QImage();
    update();
}

void PageImage::setNotice(const QString &text, const QColor &colour, QSize pageSize)
{
    notice_ = text;
    noticeColour_ = colour;
    noticePage_ = pageSize;
    update();
}

void PageImage::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event); // the background: all of a blank page
    if (!notice_.isEmpty() && !noticePage_.isEmpty()) {
        QPainter painter(this);
        painter.scale(double(width()) / noticePage_.width(), double(height()) / noticePage_.height());
        QFont font = painter.font();
        font.setPixelSize(36);
        painter.setFont(font);
        painter.setPen(noticeColour_);
        painter.drawText(QRect(QPoint(), noticePage_).adjusted(80, 0, -80, 0), Qt::AlignCenter | Qt::TextWordWrap,
                         notice_);
    }
    if (picture_.isNull())
        return;
    if (picture_.size() != size() && scaled_.size() != size())
        scaled_ = picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage &drawn = picture_.size() == size() ? picture_ : scaled_;
    QPainter(this).drawImage(event->rect().topLeft(), drawn, event->rect());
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

void PageView::showBitmap(QImage bitmap, int zoom, QImage shown)
{
    bitmap_ = std::move(bitmap);
    pageSize_ = bitmap_.size();
    zoom_ = zoom;
    // A picture scaled for this zoom already shows as it is; otherwise the label scales the
    // bitmap when it paints.
    showPicture(shown.size() == shownSize(pageSize_, zoom) ? std::move(shown) : bitmap_);
}

void PageView::showPicture(QImage picture)
{
    image_->setNotice({}, {}, {});
    shown_ = std::move(picture);
    image_->setPicture(shown_);
    image_->resize(shownSize(pageSize_, zoom_));
    centre();
}

void PageView::paintOver(const std::function<void(QPainter &)> &paint)
{
    if (bitmap_.isNull())
        return;
    // Not a second owner of the bitmap's pixels while it is painted.
    QImage shown = std::exchange(shown_, QImage());
    const bool scaled = shown.size() != bitmap_.size();
    if (!scaled)
        shown = QImage();
    {
        QPainter painter(&bitmap_);
        paint(painter);
    }
    if (!scaled) {
        showPicture(bitmap_);
        return;
    }
    // Marks painted on the small picture too: it is not scaled anew for each click.
    {
        QPainter painter(&shown);
        painter.scale(zoom_ / 150.0, zoom_ / 150.0);
        paint(painter);
    }
    showPicture(std::move(shown));
}

void PageView::showBlank(QSize pageSize, int zoom)
{
    bitmap_ = QImage();
    shown_ = QImage();
    pageSize_ = pageSize;
    zoom_ = zoom;
    image_->setPicture({});
    image_->setNotice({}, {}, {});
    image_->resize(shownSize(pageSize, zoom));
    centre();
}

void PageView::showNotice(QSize pageSize, int zoom, const QString &text, const QColor &colour)
{
    showBlank(pageSize, zoom);
    image_->setNotice(text, colour, pageSize);
}

void PageView::setZoom(int zoom)
{
    if (zoom < 100 || zoom > 150 || pageSize_.isEmpty())
        return;
    if (bitmap_.isNull()) {
        // A blank page, or a notice on it, grows with the zoom as it is.
        zoom_ = zoom;
        image_->resize(shownSize(pageSize_, zoom));
        centre();
        return;
    }
    zoom_ = zoom;
    showPicture(bitmap_);
}

void PageView::centre()
{
    const int a = width() - 10;
    const int width = image_->width();
    image_->move(width < a ? (a - width) / 2 : 0, 0);
    host_->resize(std::max(viewport()->width(), width), image_->height());
}

void PageView::scrollToTopLeft()
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    centre();
}
