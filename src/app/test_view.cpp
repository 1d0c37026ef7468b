#include "test_view.h"

#include "texts/clock_text.h"

#include "answer_delegate.h"

#include "session/page_view.h"
#include "session/zones.h"
#include "ui/action_guard.h"
#include "ui/grid_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace {

AttachmentOpener::Found foundPart(const ExamPart &part)
{
    if (part.failure)
        return *part.failure;
    if (!part.found)
        return std::optional<BankPart>();
    return std::optional<BankPart>(BankPart{part.name, part.data});
}

} // namespace

TestView::TestView(ExamEngine &engine, TestTab &tab, Messenger &messenger, BuiltOnFirstUse<MediaPlayerWindow> &player,
                   const ClientSetup &setup, QObject *parent)
    : QObject(parent), engine_(engine), messenger_(messenger), tab_(tab), page_(tab.pageWidgets(), this),
      attachments_([&engine](const QString &name) { engine.readPart(name); }, messenger, player, setup.programFolder,
                   setup.tempFolder, tab.pageScroll(), setup.kiosk)
{
    setObjectName(QStringLiteral("testView"));
    connect(&engine_, &ExamEngine::testStarted, this, &TestView::showTest);
    connect(&engine_, &ExamEngine::testClosed, this, &TestView::hideTest);
    connect(&engine_, &ExamEngine::clockChanged, this, &TestView::showClock);
    // A new language shows the same time at once, not at the next tick.
    connect(&tab_, &TestTab::retranslated, this, [this] { showClock(clock_); });
    connect(&engine_, &ExamEngine::answersFrozenChanged, this, &TestView::freeze);
    connect(&engine_, &ExamEngine::answerChanged, this, [this](int row, const QString &answer) {
        if (!shown_ || row >= shown_->count())
            return;
        applying_ = true;
        shown_->setAnswer(row, answer);
        applying_ = false;
    });
    connect(&engine_, &ExamEngine::documentArrived, this, [this](int row, const QByteArray &pdf) {
        if (!shown_ || row >= shown_->count())
            return;
        shown_->keepDocument(row, pdf);
        // A question waiting for its document fills itself when the document comes.
        runGuarded(messenger_, [&] { page_.documentArrived(row); });
    });
    connect(&engine_, &ExamEngine::partRead, this, [this](const ExamPart &part) {
        runGuarded(messenger_, [&] { attachments_.partRead(part.uidBank, part.zoneName, foundPart(part)); });
    });
    connect(&engine_, &ExamEngine::partsNamed, this,
            [this](const QString &uidBank, const QStringList &names) { attachments_.prefetch(uidBank, names); });
    // A question still open ("Завершить тест досрочно.") has lost its point once the time ends the
    // test: the box must not stay behind the summary.
    // The time ends the test: a question still asked of it goes (not a notice above it, which is
    // the student's to read), so that no answer to it is waited for.
    connect(&engine_, &ExamEngine::timeUp, this, [] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget);
                box && box->isVisible() && box->icon() == QMessageBox::Question)
                box->reject();
    });
    connect(&page_, &QuestionPage::stepWanted, this,
            [this](int direction) { direction < 0 ? previousQuestion() : nextQuestion(); });
    connect(&page_, &QuestionPage::mediaWanted, this,
            [this](const QString &name) { runGuarded(messenger_, [&] { attachments_.openMedia(bank_, name); }); });
    connect(&page_, &QuestionPage::documentWanted, this,
            [this](const QString &name) { runGuarded(messenger_, [&] { attachments_.openDocument(bank_, name); }); });
    connect(&page_, &QuestionPage::documentMissing, &engine_, &ExamEngine::focus);

    QuestionPage *page = &page_;
    connect(&tab, &TestTab::nextQuestionWanted, this, guarded(messenger_, [this] { nextQuestion(); }));
    connect(&tab, &TestTab::previousQuestionWanted, this, guarded(messenger_, [this] { previousQuestion(); }));
    connect(&tab, &TestTab::nextPageWanted, this, guarded(messenger_, [page] { page->nextPage(); }));
    connect(&tab, &TestTab::previousPageWanted, this, guarded(messenger_, [page] { page->previousPage(); }));
    connect(&tab, &TestTab::finishWanted, this, guarded(messenger_, [this] { finish(); }));
    connect(&tab, &TestTab::zoomChanged, this,
            [this, page](int v) { runGuarded(messenger_, [page, v] { page->setZoom(v); }); });
    PageImage *image = tab.pageScroll()->image();
    connect(image, &PageImage::pointerMoved, this,
            [this, page](QPoint p) { runGuarded(messenger_, [page, p] { page->hoverAt(p); }); });
    connect(image, &PageImage::pointerPressed, this,
            [this, page](QPoint p) { runGuarded(messenger_, [page, p] { page->pressAt(p); }); });
    tab.questionGrid()->setItemDelegateForColumn(QuestionListModel::AnswerColumn,
                                                 new AnswerDelegate(tab.questionGrid()));
    tab.questionGrid()->installEventFilter(this);
    page_.clear();
}

bool TestView::eventFilter(QObject *watched, QEvent *event)
{
    // In the list (a typed answer's question) the page keys move one question, as on the page,
    // not a screenful of rows.
    // The type first: the tab's own destruction sends its list events too, and asks nothing of the tab.
    if (event->type() == QEvent::KeyPress && watched == tab_.questionGrid() && showing()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::NoModifier && (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp)) {
            runGuarded(messenger_, [&] { key->key() == Qt::Key_PageDown ? nextQuestion() : previousQuestion(); });
            return true;
        }
        // A choice question's letter answers from the list too (where the focus is after a click in
        // it), rather than jumping to a row whose topic begins with that letter.
        const QModelIndex current = tab_.questionGrid()->currentIndex();
        if (current.isValid() && isChoice(shown_->at(current.row()).kind) && !letterOfKey(key->text()).isNull() &&
            (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
            runGuarded(messenger_, [&] { page_.keyOnPage(key->key(), key->text()); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TestView::showTest(const QString &uidBank, const QList<ExamQuestion> &questions, int row)
{
    hideTest();
    DrawnTest drawn;
    for (const ExamQuestion &q : questions) {
        TestQuestion shown;
        shown.position = q.position;
        shown.number = q.number;
        shown.id = q.id;
        shown.topic = q.topic;
        shown.kind = q.kind;
        shown.answer = q.answer;
        shown.documentSize = q.documentHere ? 0 : 1; // a document still to come
        drawn.questions.push_back(std::move(shown));
    }
    bank_ = uidBank;
    shown_ = std::make_unique<TestRun>(std::move(drawn));
    // Every answer given here goes to the engine, which says what it keeps.
    connect(shown_.get(), &TestRun::answerChanged, this, [this](int r) {
        if (!applying_)
            engine_.answer(r, shown_->at(r).answer);
    });
    list_.setTest(shown_.get());
    freeze(false);
    GridView *grid = tab_.questionGrid();
    grid->setModel(&list_);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (current.isValid() && (!previous.isValid() || previous.row() != current.row()))
                    runGuarded(messenger_, [&] { questionChanged(current.row()); });
            });
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid->setColumnWidth(QuestionListModel::NumberColumn, 40);
    grid->setColumnWidth(QuestionListModel::TopicColumn, 160);
    grid->setColumnWidth(QuestionListModel::AnswerColumn, 100);
    focusRow(row);
    focusForAnswer();
}

void TestView::hideTest()
{
    attachments_.forget();
    attachments_.closePlayer();
    attachments_.closeViewers();
    if (tab_.questionGrid()->model() == &list_) {
        // The view does not delete the selection model it made for the list; each test would leave one.
        QItemSelectionModel *selection = tab_.questionGrid()->selectionModel();
        tab_.questionGrid()->setModel(nullptr);
        delete selection;
    }
    list_.setTest(nullptr);
    page_.endTest();
    shown_.reset();
    bank_.clear();
    showClock({});
}

void TestView::freeze(bool frozen)
{
    frozen_ = frozen;
    list_.setAnswersFrozen(frozen);
    page_.setAnswersFrozen(frozen);
    if (frozen)
        attachments_.closePlayer();
}

void TestView::showClock(const ExamClock &clock)
{
    clock_ = clock;
    const bool shown = shown_ && clock.timed;
    tab_.showClock(shown ? tr("%1 из %2").arg(clock.elapsed).arg(clock.limit) : tr("отключен"),
                   shown ? texts::timeRemaining(clock.elapsed, clock.limit) : QString(), shown && clock.late);
}

void TestView::focusRow(int row)
{
    if (row < 0 || row >= list_.rowCount())
        return;
    // The answer cell, whatever cell Tab left current: a typed answer goes in there.
    tab_.questionGrid()->setCurrentIndex(list_.index(row, QuestionListModel::AnswerColumn));
}

int TestView::focusedRow() const
{
    const QModelIndex current = tab_.questionGrid()->currentIndex();
    return shown_ && current.isValid() ? current.row() : 0;
}

void TestView::questionChanged(int row)
{
    attachments_.hidePlayer();
    if (!shown_)
        return;
    engine_.focus(row);
    page_.showQuestion(shown_.get(), row);
    focusForAnswer();
}

void TestView::focusForAnswer()
{
    if (!showing() || !tab_.pageScroll()->isVisible())
        return;
    const QModelIndex current = tab_.questionGrid()->currentIndex();
    if (!current.isValid())
        return;
    if (shown_->at(current.row()).kind == QuestionKind::Typed) {
        if (current.column() != QuestionListModel::AnswerColumn)
            focusRow(current.row());
        tab_.questionGrid()->setFocus(Qt::OtherFocusReason);
    } else {
        tab_.pageScroll()->setFocus(Qt::OtherFocusReason);
    }
}

void TestView::nextQuestion()
{
    const QModelIndex current = tab_.questionGrid()->currentIndex();
    if (showing() && current.isValid())
        focusRow(current.row() + 1);
}

void TestView::previousQuestion()
{
    const QModelIndex current = tab_.questionGrid()->currentIndex();
    if (showing() && current.isValid() && current.row() > 0)
        focusRow(current.row() - 1);
}

void TestView::finish()
{
    // The answer still open in its cell counts: the engine asks with it, and stores it.
    tab_.questionGrid()->commitEditing();
    engine_.finish();
}

bool TestView::closeRequested()
{
    // Closing asks about the unanswered questions too: the one being typed is not one of them.
    tab_.questionGrid()->commitEditing();
    return engine_.closeRequested();
}
