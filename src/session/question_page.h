#pragma once
// The page of the focused question: its document rendered page by page with the student's marks,
// its zones (answer boxes, media and document words) under the pointer and the keyboard, and the
// questions beside it made ready while the student reads.

#include <QCoreApplication>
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

// Shown in place of a question page that cannot be opened.
inline constexpr char kUnreadablePageSource[] =
    QT_TRANSLATE_NOOP("QuestionPage", "Страницу вопроса не удалось открыть. Обратитесь к оператору.");
inline const QString kUnreadablePageText = QString::fromUtf8(kUnreadablePageSource); // in Russian

// Shown in place of a question whose document has not come from the server yet; the page fills
// itself when it comes.
inline constexpr char kLoadingPageSource[] =
    QT_TRANSLATE_NOOP("QuestionPage", "Вопрос загружается с сервера…\nВы можете отвечать на другие вопросы: этот "
                                      "появится здесь сам, как только сервер ответит.");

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
    explicit QuestionPage(PageWidgets widgets, QObject *parent = nullptr);

    // The question at row of test, from its first page; test nullptr or row -1 shows none. A
    // document not here yet shows a notice (documentMissing), as does one that cannot be opened.
    void showQuestion(TestRun *test, int row);
    // The document of the question at row has come: the question shown, waiting for it, shows it
    // once its page is rendered; one beside it is made ready.
    void documentArrived(int row);
    // It waits for its first page only, being rendered beside the window.
    bool rendering() const { return waiting_ && hasQuestion() && test_->at(row_).hasDocument(); }
    // While frozen, clicks and letters answer nothing (the time is up, or the answers are being saved).
    void setAnswersFrozen(bool frozen) { answersFrozen_ = frozen; }
    // The question shown, or -1.
    int row() const { return hasQuestion() ? row_ : -1; }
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
    void documentMissing(int row); // the question shown waits for its document

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool hasQuestion() const { return test_ && row_ >= 0 && row_ < test_->count(); }
    void renderPage(int pageNumber);
    // Shows page pageNumber of the loaded document, rendered (page) with its zones (links);
    // shown: the page scaled for the screen, when a worker made it.
    void showRenderedPage(int pageNumber, QImage page, std::vector<LinkArea> links, QImage shown = {});
    // The question shown (when it waits for its page) and those beside it.
    void prepareNeighbours();
    void prepared(const QString &uidVop, bool readable);
    // What shows in place of the page when there is none; its words follow the language.
    enum class Notice { None, Loading, Unreadable };
    // A question whose document cannot be shown: a notice instead of a page, and no zones.
    void showNotice(Notice notice);
    // The notice's words in the language now, and its colour.
    QString noticeText() const;
    QColor noticeColour() const;
    void dropZones();
    void setPageNumbers(int shown, int count);
    void clickAnswer(const QString &name);
    // Not frozen.
    bool answersOpen() const;
    // Marks the zone of letter (or of its look-alike); false when the page has neither.
    bool answerByLetter(QChar letter);

    PageWidgets w_;
    std::unique_ptr<PageRenderer> renderer_ = std::make_unique<PageRenderer>();
    PagePrefetch prefetch_;
    QPointer<TestRun> test_;
    int row_ = -1;
    std::vector<LinkArea> zones_;
    int shownPage_ = 0, lastPage_ = 0;
    bool handCursor_ = false;
    bool waiting_ = false;
    // Letters pressed while the question's page was still coming: they answer, in turn, once the
    // page is here.
    QString heldLetters_;
    bool answersFrozen_ = false;
    Notice notice_ = Notice::None;
};
