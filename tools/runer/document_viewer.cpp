#include "document_viewer.h"

#include "data/ansi_codepage.h"

#include <poppler-qt6.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

DocumentKind documentKind(const QString &path)
{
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
    static const QRegularExpression bankPrefix(QStringLiteral("^\\{[0-9A-Fa-f-]{36}\\}(?=.)"));
    return QFileInfo(path).fileName().remove(bankPrefix);
}

std::optional<QString> defaultApplicationFor(const QString &path)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return std::nullopt;
    // By the name, as the desktop's file managers do; the content of a Word file says little.
    const QString type = QFileInfo(path).suffix().toLower() == u"doc"
                             ? QStringLiteral("application/msword")
                             : QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit) {
        query.kill();
        return QString();
    }
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

QString decodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? ansi::decode(bytes) : text;
}

DocumentWindow::DocumentWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Runer"));
    resize(900, 1000);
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
    setWindowTitle(documentTitle(path));
    if (documentKind(path) == DocumentKind::Text) {
        textView_ = new QPlainTextEdit(this);
        textView_->setReadOnly(true);
        textView_->setPlainText(decodeText(bytes));
        setCentralWidget(textView_);
        return {};
    }
    pdf_ = Poppler::Document::loadFromData(bytes);
    if (!pdf_ || pdf_->isLocked())
        return QStringLiteral("Файл не является читаемым документом PDF:\n%1").arg(QDir::toNativeSeparators(path));
    pdf_->setRenderHint(Poppler::Document::Antialiasing);
    pdf_->setRenderHint(Poppler::Document::TextAntialiasing);

    QToolBar *bar = addToolBar(QStringLiteral("Документ"));
    bar->setMovable(false);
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

    pages_ = new QScrollArea(this);
    pages_->setWidgetResizable(true);
    pagesHost_ = new QWidget;
    pagesLayout_ = new QVBoxLayout(pagesHost_);
    pagesLayout_->setAlignment(Qt::AlignHCenter);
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
    for (int i = 0; i < pdf_->numPages(); ++i) {
        auto *label = new QLabel;
        label->setObjectName(QStringLiteral("page%1").arg(i + 1));
        label->setStyleSheet(QStringLiteral("background: white;"));
        pagesLayout_->addWidget(label);
        pageLabels_.push_back(label);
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
    if (pages_ && watched == pages_->viewport() && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, [this] { renderVisible(); }, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}

void DocumentWindow::layoutPages()
{
    const double scale = zoom->value() / 100.0 * 96.0 / 72.0;
    rendered_.assign(pageLabels_.size(), false);
    for (std::size_t i = 0; i < pageLabels_.size(); ++i) {
        std::unique_ptr<Poppler::Page> page(pdf_->page(int(i)));
        const QSizeF points = page ? page->pageSizeF() : QSizeF(595, 842);
        pageLabels_[i]->setPixmap(QPixmap());
        pageLabels_[i]->setFixedSize((points * scale).toSize());
    }
    pagesLayout_->activate();
    pagesHost_->adjustSize();
    renderVisible();
}

void DocumentWindow::renderVisible()
{
    // Before the window is shown no page has its place yet: every one would seem in view.
    if (pageLabels_.empty() || !pages_->viewport()->isVisible())
        return;
    const int top = pages_->verticalScrollBar()->value();
    const int bottom = top + std::max(1, pages_->viewport()->height());
    int first = -1, last = -1;
    for (int i = 0; i < int(pageLabels_.size()); ++i) {
        const QRect r = pageLabels_[std::size_t(i)]->geometry();
        if (r.bottom() >= top && r.top() <= bottom) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        first = last = 0;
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
    const double dpi = 96.0 * zoom->value() / 100;
    std::unique_ptr<Poppler::Page> page(pdf_->page(index));
    QImage image = page ? page->renderToImage(dpi, dpi) : QImage();
    if (index == lastFound_ && page) {
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 220, 0, 110));
        for (const QRectF &hit : page->search(lastQuery_, Poppler::Page::IgnoreCase))
            painter.drawRect(QRectF(hit.x() * dpi / 72, hit.y() * dpi / 72, hit.width() * dpi / 72, hit.height() * dpi / 72));
    }
    pageLabels_[std::size_t(index)]->setPixmap(QPixmap::fromImage(image));
    rendered_[std::size_t(index)] = true;
    ++pagesDrawn_;
}

int DocumentWindow::find(const QString &what)
{
    if (!pdf_ || what.isEmpty())
        return -1;
    const int n = pdf_->numPages();
    const int from = what == lastQuery_ ? lastFound_ + 1 : 0;
    for (int k = 0; k < n; ++k) {
        const int i = (from + k) % n;
        std::unique_ptr<Poppler::Page> page(pdf_->page(i));
        if (page && !page->search(what, Poppler::Page::IgnoreCase).isEmpty()) {
            const int previous = lastFound_;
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

std::unique_ptr<DocumentWindow> openDocument(const QString &path, QString &error)
{
    error.clear();
    if (!QFileInfo::exists(path)) {
        error = QStringLiteral("Файл не найден:\n%1").arg(QDir::toNativeSeparators(path));
        return nullptr;
    }
    switch (documentKind(path)) {
    case DocumentKind::Word: {
        // Opened, never run: the desktop's application for the document type shows it. xdg-open
        // starts even when nothing will open the file, so the association is asked first.
        const std::optional<QString> application = defaultApplicationFor(path);
        if ((application && application->isEmpty())
            || !QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())))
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
