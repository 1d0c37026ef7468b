#pragma once
// The document viewer that document zones start: PDF pages through Poppler, text files
// read-only, Word documents handed to the desktop's application. It never runs a document.

#include <QMainWindow>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;
namespace Poppler {
class Document;
}

enum class DocumentKind { Pdf, Text, Word, Unsupported };
DocumentKind documentKind(const QString &path);

// Text of a file: UTF-8, or Windows-1251 when the bytes are not valid UTF-8.
QString decodeText(const QByteArray &bytes);

class DocumentWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit DocumentWindow(QWidget *parent = nullptr);
    ~DocumentWindow() override;

    // Shows the document; returns an error text for the user, empty on success.
    QString open(const QString &path);

    int pageCount() const;
    QString text() const; // the text shown, for a text file
    // Finds text from the page after the last hit; the page found, or -1.
    int find(const QString &what);

    QSpinBox *zoom = nullptr;
    QLineEdit *findEdit = nullptr;
    QLabel *status = nullptr;

private:
    void renderPages();

    std::unique_ptr<Poppler::Document> pdf_;
    QScrollArea *pages_ = nullptr;
    QWidget *pagesHost_ = nullptr;
    QVBoxLayout *pagesLayout_ = nullptr;
    QPlainTextEdit *textView_ = nullptr;
    int lastFound_ = -1;
    QString lastQuery_;
};

// What Runer does with a path: opens it in a window (returned), or hands it over / reports.
// error receives the message to show when nothing opens.
std::unique_ptr<DocumentWindow> openDocument(const QString &path, QString &error);
