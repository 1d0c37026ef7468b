#pragma once
// The document viewer that document zones start: PDF pages through Poppler, text files
// read-only, Word documents handed to the desktop's application (in the exam session: turned
// into PDF and shown here). It never runs a document.

#include <QMainWindow>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QPlainTextEdit;
class QScrollArea;
class QSpinBox;
namespace Poppler {
class Document;
}

enum class DocumentKind { Pdf, Text, Word, Unsupported };
DocumentKind documentKind(const QString &path);

// The document's own name: the file name without the bank's {identifier} the client puts first.
QString documentTitle(const QString &path);

// The desktop's application for the document's type (a .desktop name), empty when there is
// none; nullopt when the desktop's associations cannot be asked (no xdg-mime).
std::optional<QString> defaultApplicationFor(const QString &path);

// Text of a file: UTF-8, or Windows-1251 when the bytes are not valid UTF-8.
QString decodeText(const QByteArray &bytes);

class WordConversion;

class DocumentWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit DocumentWindow(QWidget *parent = nullptr);
    ~DocumentWindow() override;

    // Shows the document; returns an error text for the user, empty on success.
    QString open(const QString &path);
    // A Word document: a notice while LibreOffice turns it into PDF in a private folder, then its
    // pages, or why it cannot be shown.
    void convertAndOpen(const QString &path);
    // The text shown in place of a document (waiting, or why there is none); empty once it shows.
    QString notice() const;
    // A conversion is under way; closing the window ends it.
    bool converting() const;
    // A text in place of a document: why there is none, or what it waits for.
    void showNotice(const QString &text);

    // Closes the viewer: a window with no caption bar (the exam session) still closes here, and on Escape.
    QPushButton *closeButton = nullptr;

    int pageCount() const;
    QString text() const; // the text shown, for a text file
    // Finds text from the page after the last hit; the page found, or -1.
    int find(const QString &what);

    QSpinBox *zoom = nullptr;
    QLineEdit *findEdit = nullptr;
    QLabel *status = nullptr;

    // Pages whose picture is held now, and pages drawn since opening, for tests and the benchmark.
    int renderedPageCount() const;
    int pagesDrawn() const { return pagesDrawn_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Sizes every page's place for the zoom and drops the pictures, keeping the page in view in
    // view; only the pages in view and one on either side are then drawn, so a long document
    // opens as fast as a short one. The pages are placed by hand: a layout caps its height.
    void layoutPages();
    void placePages(); // across: centred in the view
    void renderVisible();
    void renderPage(int index);
    int pageAt(int y) const;

    QToolBar *bar_ = nullptr;
    QLabel *notice_ = nullptr;
    WordConversion *conversion_ = nullptr;

    std::unique_ptr<Poppler::Document> pdf_;
    QScrollArea *pages_ = nullptr;
    QWidget *pagesHost_ = nullptr;
    std::vector<QLabel *> pageLabels_;
    std::vector<QSizeF> pointSizes_; // each page's size in points
    std::vector<int> pageTops_;      // each page's top in the host, at the zoom shown
    std::vector<bool> rendered_;
    int pagesDrawn_ = 0;
    QPlainTextEdit *textView_ = nullptr;
    int lastFound_ = -1;
    QString lastQuery_;
};

// What Runer does with a path: opens it in a window (returned), or hands it over / reports.
// error receives the message to show when nothing opens. examSession: a Word document is never
// handed to another program; it is converted and shown in the window.
std::unique_ptr<DocumentWindow> openDocument(const QString &path, QString &error, bool examSession = false);
