#pragma once
// The page scroll box pageScroll and its page image pageImage: the bitmap shown at
// (pixels x zoom / 150), centred with a 10-pixel allowance, black around it.

#include <QImage>
#include <QLabel>
#include <QScrollArea>

#include <functional>

class QPainter;

// The page image: reports pointer moves and presses in its own coordinates.
class PageImage : public QLabel
{
    Q_OBJECT
public:
    explicit PageImage(QWidget *parent = nullptr);

    // Drawn at the widget's size, scaled smoothly once when the sizes differ. Held as an image:
    // a page shown anew is not copied into a pixmap first.
    void setPicture(QImage picture);
    const QImage &picture() const { return picture_; }
    // Text in colour on the white page in place of a picture, laid out on a page of pageSize
    // pixels (at 150 %) and scaled with the widget; none when text is empty.
    void setNotice(const QString &text, const QColor &colour, QSize pageSize);
    // The text shown in place of a picture, or none.
    const QString &notice() const { return notice_; }

Q_SIGNALS:
    void pointerMoved(QPoint position);
    void pointerPressed(QPoint position);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QImage picture_;
    QImage scaled_; // picture_ at the widget's size, when that differs
    QString notice_;
    QColor noticeColour_;
    QSize noticePage_;
};

class PageView : public QScrollArea
{
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);

    PageImage *image() const { return image_; }
    const QImage &bitmap() const { return bitmap_; }
    // Shows a bitmap at the zoom (100..150) and centres it. shown: the bitmap scaled for that
    // zoom already (on a worker); the label scales the bitmap when it paints otherwise.
    void showBitmap(QImage bitmap, int zoom, QImage shown = {});
    // Paints on the page shown (answer marks): paint gets a painter on the bitmap, then one on
    // the picture on the screen that takes the bitmap's coordinates.
    void paintOver(const std::function<void(QPainter &)> &paint);
    // A white page of this size (at 144 dpi) at the zoom, painted by the page's own background:
    // no image of a whole page is made for it. bitmap() is null while it shows.
    void showBlank(QSize pageSize, int zoom);
    // A blank page of that size with text on it, painted when shown: nothing the size of a page
    // is made for a notice either.
    void showNotice(QSize pageSize, int zoom, const QString &text, const QColor &colour);
    // A new zoom for the same page; values outside 100..150 are ignored.
    void setZoom(int zoom);
    // centre: the page's left edge when it is narrower than the box less 10 pixels.
    void centre();
    // The view at the page's top left corner, where a question's text begins.
    void scrollToTopLeft();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *host_ = nullptr;
    PageImage *image_ = nullptr;
    void showPicture(QImage picture);

    QImage bitmap_;
    QImage shown_;   // bitmap_ scaled for the screen, or bitmap_ itself for the label to scale
    int zoom_ = 100; // of shown_
    QSize pageSize_; // of the bitmap, or of the blank page
};
