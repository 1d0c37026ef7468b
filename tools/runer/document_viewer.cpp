#include "document_viewer.h"

#include "data/ansi_codepage.h"
#include "word_conversion.h"

#include <poppler-qt6.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QToolBar>
#include <QUrl>

#include <cmath>

#include <algorithm>

namespace {

constexpr int kPageGap = 10;

// A page's place: its picture stretched to the place, painted only where exposed, so that a
// picture drawn smaller than its place never becomes a full-size copy.
class PageLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setClipRect(event->rect());
        const QPixmap shown = pixmap();
        // No picture means that the page is not drawn yet or was released after leaving the view;
        // it shows as white paper meanwhile.
        if (shown.isNull())
            painter.fillRect(event->rect(), Qt::white);
        else
            painter.drawPixmap(QRectF(rect()), shown, QRectF(shown.rect()));
    }
};

} // namespace

DocumentKind documentKind(const QString &path)
{
    // Goes by the last suffix alone, ignoring case and content: A.PDF is a PDF, and a name without
    // a suffix is unsupported.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf")
        return DocumentKind::Pdf;
    if (suffix == u"txt")
        return DocumentKind::Text;
    if (suffix == u"doc" || suffix == u"docx")
        return DocumentKind::Word;
    return DocumentKind::Unsupported;
}

QString documentTitle(const QString &path)
{
    // Strips a braced 36-character identifier from the front of the name for display. The
    // lookahead asks for at least one more character, so a name made of the identifier alone stays
    // whole instead of becoming empty.
    static const QRegularExpression bankPrefix(QStringLiteral("^\\{[0-9A-Fa-f-]{36}\\}(?=.)"));
    return QFileInfo(path).fileName().remove(bankPrefix);
}

std::optional<QString> defaultApplicationFor(const QString &path)
{
    // The result has three meanings: no value when xdg-mime is absent and nothing can be asked, an
    // empty string when no application is known or the query fails, and otherwise the
    // application's desktop entry. Callers must tell the first two apart.
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return std::nullopt;
    // By the name, as the desktop's file managers do; the content of a Word file says little.
    const QString type =
        QFileInfo(path).suffix().toLower() == u"doc"
            ? QStringLiteral("application/msword")
            : QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type});
    // Blocks the caller for up to five seconds. A query that cannot start, hangs or crashes counts
    // as no application.
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit) {
        query.kill();
        return QString();
    }
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

QString decodeText(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end of the data an error too, instead of leaving
    // it pending for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // Decoding is lazy and happens on conversion to QString, so the error flag below means
    // something only after this line.
    const QString text = utf8.decode(bytes);
    // One invalid sequence sends the whole file through the ANSI decoder, so the two encodings are
    // never mixed in one text.
    return utf8.hasError() ? ansi::decode(bytes) : text;
}

DocumentWindow::DocumentWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Runer"));
    resize(900, 1000);
    bar_ = addToolBar(QStringLiteral("Документ"));
    bar_->setMovable(false);
    closeButton = new QPushButton(QStringLiteral("Закрыть"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setToolTip(QStringLiteral("Закрыть документ (Esc)"));
    bar_->addWidget(closeButton);
    bar_->addSeparator();
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

DocumentWindow::~DocumentWindow() = default;

QString DocumentWindow::open(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("Файл не найден:\n%1").arg(QDir::toNativeSeparators(path));
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("Не удалось прочитать файл:\n%1").arg(QDir::toNativeSeparators(path));
    const QByteArray bytes = file.readAll();
    if (windowTitle().isEmpty())
        setWindowTitle(documentTitle(path));
    if (documentKind(path) == DocumentKind::Text) {
        notice_ = nullptr;
        textView_ = new QPlainTextEdit(this);
        textView_->setReadOnly(true);
        textView_->setPlainText(decodeText(bytes));
        setCentralWidget(textView_);
        return {};
    }
    pdf_ = Poppler::Document::loadFromData(bytes);
    if (!pdf_ || pdf_->isLocked())
        return QStringLiteral("Файл не является читаемым документом PDF:\n%1").arg(documentTitle(path));
    pdf_->setRenderHint(Poppler::Document::Antialiasing);
    pdf_->setRenderHint(Poppler::Document::TextAntialiasing);

    QToolBar *bar = bar_;
    bar->addWidget(new QLabel(QStringLiteral(" Масштаб, %: ")));
    zoom = new QSpinBox;
    zoom->setRange(25, 400);
    zoom->setSingleStep(25);
    zoom->setValue(100);
    bar->addWidget(zoom);
    bar->addSeparator();
    findEdit = new QLineEdit;
    findEdit->setPlaceholderText(QStringLiteral("Найти в документе"));
    findEdit->setMaximumWidth(260);
    bar->addWidget(findEdit);
    auto *findButton = new QPushButton(QStringLiteral("Найти"));
    bar->addWidget(findButton);
    status = new QLabel;
    bar->addWidget(status);

    notice_ = nullptr;
    pages_ = new QScrollArea(this);
    pages_->setWidgetResizable(false);
    pagesHost_ = new QWidget;
    pages_->setWidget(pagesHost_);
    pages_->setStyleSheet(QStringLiteral("QScrollArea { background: #606060; }"));
    setCentralWidget(pages_);

    connect(zoom, &QSpinBox::valueChanged, this, [this] { layoutPages(); });
    connect(pages_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { renderVisible(); });
    pages_->viewport()->installEventFilter(this);
    const auto findNext = [this] {
        const int page = find(findEdit->text());
        status->setText(page < 0 ? QStringLiteral("  Не найдено") : QStringLiteral("  Страница %1").arg(page + 1));
    };
    connect(findButton, &QPushButton::clicked, this, findNext);
    connect(findEdit, &QLineEdit::returnPressed, this, findNext);
    if (pdf_->numPages() <= 0)
        return QStringLiteral("В документе нет страниц:\n%1").arg(documentTitle(path));
    for (int i = 0; i < pdf_->numPages(); ++i) {
        auto *label = new PageLabel(pagesHost_);
        label->setObjectName(QStringLiteral("page%1").arg(i + 1));
        label->setStyleSheet(QStringLiteral("background: white;"));
        pageLabels_.push_back(label);
        std::unique_ptr<Poppler::Page> page(pdf_->page(i));
        const QSizeF points = page ? page->pageSizeF() : QSizeF();
        pointSizes_.push_back(points.isValid() && !points.isEmpty() ? points : QSizeF(595, 842));
    }
    layoutPages();
    return {};
}

int DocumentWindow::pageCount() const
{
    return pdf_ ? pdf_->numPages() : 0;
}

QString DocumentWindow::text() const
{
    return textView_ ? textView_->toPlainText() : QString();
}

int DocumentWindow::renderedPageCount() const
{
    return int(std::count(rendered_.begin(), rendered_.end(), true));
}

bool DocumentWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Queued, so that placing runs after the scroll area has finished its own handling of the
    // resize. Changing the host's width can alter the scroll bars and resize the viewport again.
    // With this as context, the call is dropped if the window goes away first.
    if (pages_ && watched == pages_->viewport() && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(
            this,
            [this] {
                placePages();
                renderVisible();
            },
            Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}

int DocumentWindow::pageAt(int y) const
{
    // Finds the first page starting below y and steps back one, which needs pageTops_ in ascending
    // order. With tops 10, 1143 and 2276, y = 1142 gives page 0 and 1143 gives page 1; y = 5 lies
    // above the first page and is raised to 0. A gap counts to the page above it.
    const auto after = std::upper_bound(pageTops_.begin(), pageTops_.end(), y);
    return std::max(0, int(after - pageTops_.begin()) - 1);
}

void DocumentWindow::layoutPages()
{
    // The page at the top of the view, and how far into it, stay there at the new zoom.
    QScrollBar *scroll = pages_->verticalScrollBar();
    int keptPage = 0;
    double keptFraction = 0;
    if (!pageTops_.empty()) {
        keptPage = pageAt(scroll->value());
        // At least 1, so a page rounded down to no height does not cause a division by zero.
        const int height = std::max(1, pageLabels_[std::size_t(keptPage)]->height());
        // Kept as a share of the height because pixels change with the zoom: 250 pixels into a
        // page of 1000 is 0.25, and at double size that is 500.
        keptFraction = double(scroll->value() - pageTops_[std::size_t(keptPage)]) / height;
    }
    // Pixels per point: 100% means 96 pixels to the 72 points of an inch, or 1.33, so a page 595
    // points wide takes 793 pixels.
    const double scale = zoom->value() / 100.0 * 96.0 / 72.0;
    // Pictures drawn for the old zoom no longer fit, so all pages are marked as not drawn and
    // their pixmaps are dropped below.
    rendered_.assign(pageLabels_.size(), false);
    pageTops_.assign(pageLabels_.size(), 0);
    int y = kPageGap;
    for (std::size_t i = 0; i < pageLabels_.size(); ++i) {
        pageLabels_[i]->setPixmap(QPixmap());
        pageLabels_[i]->resize((pointSizes_[i] * scale).toSize());
        pageTops_[i] = y;
        y += pageLabels_[i]->height() + kPageGap;
    }
    // Qt allows no widget taller than this, so the host is capped for very long documents.
    pagesHost_->setFixedHeight(std::min(y, QWIDGETSIZE_MAX));
    placePages();
    // Comes after the host has its new height, because the scroll bar limits a value to its
    // current range.
    scroll->setValue(pageTops_[std::size_t(keptPage)] +
                     int(keptFraction * pageLabels_[std::size_t(keptPage)]->height()));
    // Called directly because the scroll bar signals only a changed value; a second call costs
    // little, as drawn pages are skipped.
    renderVisible();
}

void DocumentWindow::placePages()
{
    int widest = 0;
    for (const QLabel *label : pageLabels_)
        widest = std::max(widest, label->width());
    // The host fills the view when the pages are narrower and otherwise grows to the widest page
    // plus a gap on both sides. A 793-pixel page in a 900-pixel view lands at x = 53. Only
    // horizontal places change, so a resize keeps the pictures.
    const int width = std::max(pages_->viewport()->width(), widest + 2 * kPageGap);
    pagesHost_->setFixedWidth(width);
    for (std::size_t i = 0; i < pageLabels_.size(); ++i)
        pageLabels_[i]->move((width - pageLabels_[i]->width()) / 2, pageTops_[i]);
}

void DocumentWindow::renderVisible()
{
    // Before the window is shown no page has its place yet: every one would seem in view.
    if (pageLabels_.empty() || !pages_->viewport()->isVisible())
        return;
    const int top = pages_->verticalScrollBar()->value();
    const int first = pageAt(top), last = pageAt(top + std::max(1, pages_->viewport()->height()));
    // One extra page on each side is drawn ahead of scrolling, limited to the ends of the
    // document: with pages 3 and 4 in view, 2 to 5 are kept.
    const int from = std::max(0, first - 1), to = std::min(int(pageLabels_.size()) - 1, last + 1);
    for (int i = 0; i < int(pageLabels_.size()); ++i) {
        if (i >= from && i <= to) {
            if (!rendered_[std::size_t(i)])
                renderPage(i);
        } else if (rendered_[std::size_t(i)]) {
            pageLabels_[std::size_t(i)]->setPixmap(QPixmap()); // out of view: its memory goes
            rendered_[std::size_t(i)] = false;
        }
    }
}

void DocumentWindow::renderPage(int index)
{
    // A page of poster size is drawn at most this large and stretched to its place: memory
    // stays bounded whatever the document says its pages measure.
    constexpr double kMaxPixels = 24e6;
    QLabel *label = pageLabels_[std::size_t(index)];
    double dpi = 96.0 * zoom->value() / 100;
    const double pixels = double(label->width()) * label->height();
    // The pixel count grows with the square of the resolution, hence the root: a place of 96
    // million pixels is four times the limit and is drawn at half the dpi.
    if (pixels > kMaxPixels)
        dpi *= std::sqrt(kMaxPixels / pixels);
    std::unique_ptr<Poppler::Page> page(pdf_->page(index));
    // A page that cannot be loaded gives an empty picture and stays white. It is still marked as
    // drawn, so it is not tried again on each scroll.
    QImage image = page ? page->renderToImage(dpi, dpi) : QImage();
    // Only the page of the last hit is highlighted. The matches come in points, so they are scaled
    // with the dpi really used, including a reduced one.
    if (index == lastFound_ && page) {
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 220, 0, 110));
        for (const QRectF &hit : page->search(lastQuery_, Poppler::Page::IgnoreCase))
            painter.drawRect(
                QRectF(hit.x() * dpi / 72, hit.y() * dpi / 72, hit.width() * dpi / 72, hit.height() * dpi / 72));
    }
    label->setPixmap(QPixmap::fromImage(image));
    rendered_[std::size_t(index)] = true;
    ++pagesDrawn_;
}

int DocumentWindow::find(const QString &what)
{
    if (!pdf_ || what.isEmpty())
        return -1;
    const int n = pdf_->numPages();
    // The same query goes on after the last hit, and a new one starts at the first page. In five
    // pages with the last hit on index 3 the order is 4, 0, 1, 2, 3, so a lone hit is found again.
    const int from = what == lastQuery_ ? lastFound_ + 1 : 0;
    for (int k = 0; k < n; ++k) {
        const int i = (from + k) % n;
        std::unique_ptr<Poppler::Page> page(pdf_->page(i));
        if (page && !page->search(what, Poppler::Page::IgnoreCase).isEmpty()) {
            const int previous = lastFound_;
            // Both fields are set before drawing, since renderPage reads them to decide on the
            // highlight. A failed search changes neither, so the old highlight stays.
            lastFound_ = i;
            lastQuery_ = what;
            // Only the pages whose highlight changes are drawn again.
            for (const int changed : {previous, i})
                if (changed >= 0 && rendered_[std::size_t(changed)])
                    renderPage(changed);
            pages_->ensureWidgetVisible(pageLabels_[std::size_t(i)], 0, 0);
            renderVisible();
            return i;
        }
    }
    return -1;
}

void DocumentWindow::showNotice(const QString &text)
{
    notice_ = new QLabel(text, this);
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setWordWrap(true);
    notice_->setMargin(30);
    setCentralWidget(notice_);
}

QString DocumentWindow::notice() const
{
    return notice_ ? notice_->text() : QString();
}

bool DocumentWindow::converting() const
{
    return conversion_ != nullptr;
}

void DocumentWindow::convertAndOpen(const QString &path)
{
    setWindowTitle(documentTitle(path));
    showNotice(QStringLiteral("Документ «%1» готовится к показу…").arg(documentTitle(path)));
    conversion_ = new WordConversion(path, this);
    connect(conversion_, &WordConversion::finished, this, [this, path](const QString &pdf, const QString &error) {
        conversion_->deleteLater();
        if (!error.isEmpty()) {
            conversion_ = nullptr;
            showNotice(error);
            return;
        }
        const QString opened = open(pdf);
        // The pages are read: the converted file and its folder go with the conversion.
        conversion_ = nullptr;
        if (!opened.isEmpty())
            showNotice(QStringLiteral("Документ не удалось показать:\n%1").arg(documentTitle(path)));
    });
    conversion_->start();
}

std::unique_ptr<DocumentWindow> openDocument(const QString &path, QString &error, bool examSession)
{
    error.clear();
    if (!QFileInfo::exists(path)) {
        error = QStringLiteral("Файл не найден:\n%1").arg(QDir::toNativeSeparators(path));
        return nullptr;
    }
    switch (documentKind(path)) {
    case DocumentKind::Word: {
        if (examSession) {
            auto window = std::make_unique<DocumentWindow>();
            window->convertAndOpen(path);
            return window;
        }
        // Opened, never run: the desktop's application for the document type shows it. xdg-open
        // starts even when nothing will open the file, so the association is asked first.
        const std::optional<QString> application = defaultApplicationFor(path);
        if ((application && application->isEmpty()) ||
            !QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())))
            error = QStringLiteral("Не найдено приложение для просмотра документа:\n%1").arg(documentTitle(path));
        return nullptr;
    }
    case DocumentKind::Unsupported:
        error = QStringLiteral("Документы этого типа не открываются:\n%1").arg(documentTitle(path));
        return nullptr;
    case DocumentKind::Pdf:
    case DocumentKind::Text:
        break;
    }
    auto window = std::make_unique<DocumentWindow>();
    error = window->open(path);
    if (!error.isEmpty())
        return nullptr;
    return window;
}
