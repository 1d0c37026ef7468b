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
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStringDecoder>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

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
    setWindowTitle(info.fileName());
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

    connect(zoom, &QSpinBox::valueChanged, this, [this] { renderPages(); });
    const auto findNext = [this] {
        const int page = find(findEdit->text());
        status->setText(page < 0 ? QStringLiteral("  Не найдено") : QStringLiteral("  Страница %1").arg(page + 1));
    };
    connect(findButton, &QPushButton::clicked, this, findNext);
    connect(findEdit, &QLineEdit::returnPressed, this, findNext);
    renderPages();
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

void DocumentWindow::renderPages()
{
    while (QLayoutItem *item = pagesLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const double dpi = 96.0 * zoom->value() / 100;
    for (int i = 0; i < pdf_->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page(pdf_->page(i));
        QImage image = page ? page->renderToImage(dpi, dpi) : QImage();
        if (i == lastFound_ && page) {
            QPainter painter(&image);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 220, 0, 110));
            for (const QRectF &hit : page->search(lastQuery_, Poppler::Page::IgnoreCase))
                painter.drawRect(QRectF(hit.x() * dpi / 72, hit.y() * dpi / 72, hit.width() * dpi / 72, hit.height() * dpi / 72));
        }
        auto *label = new QLabel;
        label->setPixmap(QPixmap::fromImage(image));
        label->setObjectName(QStringLiteral("page%1").arg(i + 1));
        pagesLayout_->addWidget(label);
    }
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
            lastFound_ = i;
            lastQuery_ = what;
            renderPages();
            if (QWidget *label = pagesHost_->findChild<QWidget *>(QStringLiteral("page%1").arg(i + 1)))
                pages_->ensureWidgetVisible(label, 0, 0);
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
    case DocumentKind::Word:
        // Opened, never run: the desktop's application for the document type shows it.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())))
            error = QStringLiteral("Не найдено приложение для просмотра документа:\n%1").arg(QFileInfo(path).fileName());
        return nullptr;
    case DocumentKind::Unsupported:
        error = QStringLiteral("Документы этого типа не открываются:\n%1").arg(QFileInfo(path).fileName());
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
