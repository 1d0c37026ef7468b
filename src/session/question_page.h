#pragma once
// The page of the focused question: its document rendered page by page with the student's marks,
// its zones (answer boxes, media and document words) under the pointer and the keyboard, and the
// questions beside it made ready while the student reads.

#include "page_prefetch.h"
#include "page_renderer.h"
#include "records/records.h"
#include "records/result.h"
#include "records/test_run.h"

#include <QObject>
#include <QPointer>

class PageView;
class QLabel;
class QSpinBox;
class TestClock;

// Shown in place of a question page that cannot be opened.
inline const QString kUnreadablePageText =
    QStringLiteral("Страницу вопроса не удалось открыть. Обратитесь к оператору.");

// Where the documents of questions come from.
class QuestionDocuments
{
public:
    virtual ~QuestionDocuments() = default;
    // On the interface thread; the driver's line when it fails.
    virtual Result<QByteArray> fetch(const QString &uidBank, const QString &uidVop) = 0;
    // For the worker that makes neighbours ready: quiet, empty on failure.
    virtual PagePrefetch::Fetch backgroundFetch(const QString &uidBank) = 0;
};

struct PageWidgets
{
    PageView *page = nullptr;
    QLabel *currentPage = nullptr;
    QLabel *pageCount = nullptr;
    QSpinBox *zoom = nullptr;
};

class QuestionPage : public QObject
{
    Q_OBJECT
public:
    QuestionPage(QuestionDocuments &documents, const TestClock &clock, PageWidgets widgets, QObject *parent = nullptr);

    // The question at row of test, from its first page; test nullptr or row -1 shows none. When
    // its document cannot be fetched, a notice stands in the page's place and the failure is
    // answered for the student.
    Status showQuestion(TestRun *test, int row);
    // A blank page and no zones, before and after a test.
    void clear();
    // The end of a test: pages made ready are dropped too.
    void endTest();

    void nextPage();
    void previousPage();
    void setZoom(int value);
    void hoverAt(QPoint position);
    void pressAt(QPoint position);
    // A key on the page: an answer letter marks as a click on that box would; PageUp, PageDown,
    // Left and Right ask for the question before or after. True when the key was taken.
    bool keyOnPage(int key, const QString &text);

    int pageNumber() const { return shownPage_; }
    int pageCount() const { return lastPage_; }
    // Zones of the page shown, in annotation order.
    const std::vector<LinkArea> &zones() const { return zones_; }
    // The questions beside the focused one being made ready (for measurements and tests).
    const PagePrefetch &prefetch() const { return prefetch_; }

Q_SIGNALS:
    void stepWanted(int direction); // -1 the question before, +1 the one after
    void mediaWanted(const QString &name);
    void documentWanted(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool hasQuestion() const { return test_ && row_ >= 0 && row_ < test_->count(); }
    void renderPage(int pageNumber);
    // Shows page pageNumber of the loaded document, rendered (image) with its zones (links).
    void showRenderedPage(int pageNumber, QImage page, std::vector<LinkArea> links);
    void prepareNeighbours();
    // A question whose document cannot be shown: a notice instead of a page, and no zones.
    void showUnreadablePage();
    void dropZones();
    void setPageNumbers(int shown, int count);
    void clickAnswer(const QString &name);

    QuestionDocuments &documents_;
    const TestClock &clock_;
    PageWidgets w_;
    PageRenderer renderer_;
    PagePrefetch prefetch_;
    QPointer<TestRun> test_;
    int row_ = -1;
    std::vector<LinkArea> zones_;
    int shownPage_ = 0, lastPage_ = 0;
    bool handCursor_ = false;
};
