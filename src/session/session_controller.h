#pragma once
// The running test on the test tab: the timer, moving between questions, the page of the
// focused question with its zones, answers given on the page, and the end of the test.

#include "records/messenger.h"
#include "records/session_state.h"
#include "data/connection.h"
#include "journal_keeper.h"
#include "page_prefetch.h"
#include "page_renderer.h"
#include "ui/built_on_first_use.h"

#include <QModelIndex>
#include <QObject>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

class GridView;
class PageView;
class QLabel;
class QLineEdit;
class QSpinBox;
class MediaPlayerWindow;

struct SessionWidgets
{
    GridView *grid = nullptr;
    PageView *page = nullptr;
    QLabel *currentPage = nullptr;
    QLabel *endPage = nullptr;
    QSpinBox *zoom = nullptr;
    QLineEdit *timerDisplay = nullptr;
    QLabel *remaining = nullptr;
};

// What the main window does for the session.
struct SessionHooks
{
    std::function<void(bool)> setTestControlsEnabled;
    std::function<void()> bindGrid;
    std::function<void()> unbindGrid;
    std::function<bool()> gridBound;
    std::function<void()> refreshHistory;
    std::function<int()> answerColumn; // the grid's "Ваш ответ" column
};

// Shown in place of a question page that cannot be opened.
inline const QString kUnreadablePageText =
    QStringLiteral("Страницу вопроса не удалось открыть. Обратитесь к оператору.");

class SessionController : public QObject
{
    Q_OBJECT
public:
    SessionController(SessionState &state, MainConnection &connection, Messenger &messenger,
                      BuiltOnFirstUse<MediaPlayerWindow> &player, SessionWidgets widgets, SessionHooks hooks,
                      QObject *parent = nullptr);

    // L = secondsPerQuestion x allvop seconds.
    qint32 limit() const;
    int elapsed() const { return elapsed_; }
    // The same to the millisecond, for the journal: a restart loses no part of a second.
    qint64 elapsedMs() const;
    // Milliseconds of a monotonic clock that stops while the machine sleeps, so that a suspended
    // workstation does not end the test on waking; tests put a clock of their own.
    void setClock(std::function<qint64()> milliseconds) { clock_ = std::move(milliseconds); }
    // The time is up: answers can no longer change, also while a failed save is retried.
    bool answersFrozen() const { return frozen_; }
    bool timerActive() const { return timer_.isActive(); }
    // A test is on: the grid shows the test table and the table has rows.
    bool testRunning() const;

    // The drawn test in the test table begins: journaled, and its time runs from 0.
    void startTest();
    // A journaled test restored into the test table goes on from its elapsed seconds; when its
    // time was up already, its answers are saved at once.
    void resumeTest(const JournaledTest &test);
    // The client leaves with the test unfinished (a signal, the desktop session ending): the
    // journal takes the elapsed time and nothing more, so the test resumes at the next sign-in.
    void suspend();
    // The elapsed time and focused question synchronised to the disk now.
    void checkpoint();
    JournalKeeper &journal() { return journal_; }
    void stopTimer() { timer_.stop(); }
    void tick(); // the elapsed seconds from the clock; the timer calls it every second
    // Ends the test and saves it; true when the result was stored.
    bool finishTest();
    void finish();
    // Closing the main window: while a test runs, the student confirms and the test is saved
    // first. True when the window may close.
    bool confirmClose();

    void nextQuestion();
    void previousQuestion();
    void questionChanged(const QModelIndex &current, const QModelIndex &previous);
    void nextPage();
    void previousPage();
    void setZoom(int value);
    void renderPage(int pageNumber);
    void clearPage();
    void hoverAt(QPoint position);
    void pressAt(QPoint position);
    // A key on the page: an answer letter marks as a click on that box would; PageUp, PageDown,
    // Left and Right go between questions (Ctrl+PageUp and Ctrl+PageDown between the pages of
    // one, in the page's event filter). True when the key was taken.
    bool keyOnPage(int key, const QString &text);

    int firstPage = 0, shownPage = 0, lastPage = 0;
    // The questions beside the focused one being made ready (for measurements and tests).
    const PagePrefetch &prefetch() const { return prefetch_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadFocusedQuestion();
    // Shows page pageNumber of the loaded document, rendered (image) with its zones (links).
    void showRenderedPage(int pageNumber, QImage page, std::vector<LinkArea> links);
    // Has the questions before and after the focused one made ready while the student reads.
    void prepareNeighbours();
    // A question whose document cannot be shown: a notice instead of a page, and no zones.
    void showUnreadablePage();
    void dropZones();
    void showTimer();
    void startTestTimer(qint64 elapsedMs);
    int focusedRow() const;
    int unansweredCount() const;
    void endTestView();
    // The file of a media or document zone in the user's folder of Temp, holding the bank's part
    // (partName: the name it was found under); empty when the bank does not hold it. Throws with
    // a message for the student when the Temp folder cannot take it.
    QString extractedFile(const QString &name, bool &missingFromBank, QString &partName);
    // The same, telling the student when the Temp folder cannot take the file; false then.
    bool extract(const QString &name, QString &path, bool &missingFromBank, QString &partName);
    // The page takes the keys of a choice question, the answer cell those of a typed one.
    void focusForAnswer();
    int answerColumn(const QModelIndex &current) const;
    void openMedia(const QString &name);
    void hidePlayer();
    void openDocument(const QString &name);
    void clickAnswer(const QString &name);

    SessionState &state_;
    MainConnection &connection_;
    Messenger &messenger_;
    BuiltOnFirstUse<MediaPlayerWindow> &player_;
    SessionWidgets w_;
    SessionHooks hooks_;
    PageRenderer renderer_;
    PagePrefetch prefetch_;
    JournalKeeper journal_;
    QTimer timer_;
    QElapsedTimer monotonic_;
    std::function<qint64()> clock_;
    qint64 startedAt_ = 0;
    int elapsed_ = 0;
    bool frozen_ = false;
    bool handCursor_ = false;
};
