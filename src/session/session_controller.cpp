#include "session_controller.h"

#include "page_view.h"
#include "pending_store.h"
#include "records/client_log.h"
#include "results/result_saving.h"
#include "ui/action_guard.h"
#include "ui/cell_style.h"
#include "ui/grid_view.h"
#include "zones.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

SessionController::SessionController(const ClientSetup &setup, DatabaseWorker &database, Messenger &messenger,
                                     BuiltOnFirstUse<MediaPlayerWindow> &player, SessionWidgets widgets,
                                     QObject *parent)
    : QObject(parent), database_(database), messenger_(messenger), w_(widgets), page_(clock_, widgets.page),
      documents_(database),
      attachments_(database, messenger, player, setup.programFolder, setup.tempFolder, widgets.page.page, setup.kiosk),
      journal_(setup.journalFolder)
{
    journal_.onProblem = [this](const QString &text) { messenger_.error(text); };
    connect(&clock_, &TestClock::ticked, this, guarded([this] {
        showTimer();
        // Each second survives a killed client; every fifth one also a power cut.
        journal_.progress(clock_.elapsedMs(), focusedRow(), clock_.elapsed() % 5 == 0);
    }));
    connect(&clock_, &TestClock::timeUp, this, guarded([this] { timeUp(); }));
    connect(&page_, &QuestionPage::stepWanted, this,
            [this](int direction) { direction < 0 ? previousQuestion() : nextQuestion(); });
    connect(&page_, &QuestionPage::mediaWanted, this, [this](const QString &name) {
        runGuarded([&] { attachments_.openMedia(test_->discipline().uid_bank, name); });
    });
    connect(&page_, &QuestionPage::documentWanted, this, [this](const QString &name) {
        runGuarded([&] { attachments_.openDocument(test_->discipline().uid_bank, name); });
    });
    connect(&page_, &QuestionPage::documentMissing, &documents_, &DocumentLoader::focus);
    connect(&documents_, &DocumentLoader::partsNamed, this, [this](const QStringList &names) {
        if (test_)
            attachments_.prefetch(test_->discipline().uid_bank, names);
    });
    // A question waiting for its document fills itself when the document comes.
    connect(&documents_, &DocumentLoader::arrived, this,
            [this](int row) { runGuarded([&] { page_.documentArrived(row); }); });
    w_.grid->installEventFilter(this);
}

SessionController::~SessionController() = default;

namespace {

// Who takes which test, for the log.
QString testOf(const TestRun &test)
{
    return QStringLiteral("IKS %1, discipline «%2», bank %3, %4 questions, limit %5 s")
        .arg(test.taker().student.iks, test.discipline().namedis_ru, test.discipline().uid_bank)
        .arg(test.count())
        .arg(test.limitSeconds());
}

} // namespace

bool SessionController::eventFilter(QObject *watched, QEvent *event)
{
    // In the list (a typed answer's question) the page keys move one question, as on the page,
    // not a screenful of rows.
    if (watched == w_.grid && event->type() == QEvent::KeyPress && testRunning()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp)) {
            runGuarded([&] { key->key() == Qt::Key_PageDown ? nextQuestion() : previousQuestion(); });
            return true;
        }
        // A choice question's letter answers from the list too (where the focus is after a click in
        // it), rather than jumping to a row whose topic begins with that letter.
        const QModelIndex current = w_.grid->currentIndex();
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (current.isValid() && isChoice(test_->at(current.row()).kind) && !letterOfKey(key->text()).isNull() &&
            (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
            runGuarded([&] { page_.keyOnPage(key->key(), key->text()); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void SessionController::startTest(DrawnTest test, const SignedInStudent &taker, const WorkSettings &settings)
{
    if (test.questions.empty())
        return;
    begin(std::make_unique<TestRun>(std::move(test), taker, settings), 0, 0);
    qCInfo(logTest).noquote() << "test start:" << testOf(*test_);
    journal_.begin(*test_, clock_.limit());
}

void SessionController::resumeTest(DrawnTest test, const SignedInStudent &taker, const WorkSettings &settings,
                                   const JournaledTest &journaled)
{
    const int row =
        journaled.currentRow > 0 && journaled.currentRow < int(test.questions.size()) ? journaled.currentRow : 0;
    begin(std::make_unique<TestRun>(std::move(test), taker, settings), journaled.elapsedMs, row);
    qCInfo(logTest).noquote() << "test resumed:" << testOf(*test_) << "; elapsed" << journaled.elapsedMs / 1000
                              << "s, question" << row + 1;
    journal_.resumed(*test_, clock_.elapsedMs());
    if (clock_.isTicking() && clock_.limit() > 0 && clock_.elapsed() >= clock_.limit())
        clock_.tick();
}

void SessionController::begin(std::unique_ptr<TestRun> test, qint64 elapsedMs, int row)
{
    test_ = std::move(test);
    // Every answer reaches the journal the moment the test takes it, however it was given.
    connect(test_.get(), &TestRun::answerChanged, this,
            [this](int r) { runGuarded([&] { journal_.answerChanged(r, clock_.elapsedMs()); }); });
    list_.setTest(test_.get());
    freezeAnswers(false);
    Q_EMIT testRunningChanged(true);
    showList();
    focusRow(row);
    // The limit comes from the bank's discipline as it stands, not from the workstation's copy.
    clock_.start(test_->limitSeconds(), test_->discipline().timer_vop > 0, elapsedMs);
    // The test is local from now on: every document comes in the background.
    documents_.start(test_.get(), row);
    if (clock_.isTicking())
        showTimer();
    focusForAnswer();
}

void SessionController::freezeAnswers(bool frozen)
{
    list_.setAnswersFrozen(frozen);
    page_.setAnswersFrozen(frozen);
}

void SessionController::showList()
{
    GridView *grid = w_.grid;
    listShown_ = true;
    if (grid->model() == &list_)
        return;
    grid->setModel(&list_);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (current.isValid() && (!previous.isValid() || previous.row() != current.row()))
                    runGuarded([&] { questionChanged(current.row()); });
            });
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid->setColumnWidth(QuestionListModel::NumberColumn, 40);
    grid->setColumnWidth(QuestionListModel::TopicColumn, 160);
    grid->setColumnWidth(QuestionListModel::AnswerColumn, 100);
}

void SessionController::hideList()
{
    listShown_ = false;
    // The view does not delete the selection model it made for the list; each test would leave one.
    QItemSelectionModel *selection = w_.grid->selectionModel();
    w_.grid->setModel(nullptr);
    delete selection;
}

void SessionController::focusRow(int row)
{
    if (row < 0 || row >= list_.rowCount())
        return;
    // The answer cell, whatever cell Tab left current: a typed answer goes in there.
    w_.grid->setCurrentIndex(list_.index(row, QuestionListModel::AnswerColumn));
}

int SessionController::focusedRow() const
{
    const QModelIndex current = w_.grid->currentIndex();
    return testRunning() && current.isValid() ? current.row() : 0;
}

void SessionController::questionChanged(int row)
{
    attachments_.hidePlayer();
    if (!testRunning())
        return;
    page_.showQuestion(test_.get(), row);
    documents_.focus(row);
    focusForAnswer();
}

void SessionController::focusForAnswer()
{
    if (!testRunning() || !w_.page.page->isVisible())
        return;
    const QModelIndex current = w_.grid->currentIndex();
    if (!current.isValid())
        return;
    if (test_->at(current.row()).kind == QuestionKind::Typed) {
        if (current.column() != QuestionListModel::AnswerColumn)
            focusRow(current.row());
        w_.grid->setFocus(Qt::OtherFocusReason);
    } else {
        w_.page.page->setFocus(Qt::OtherFocusReason);
    }
}

void SessionController::nextQuestion()
{
    const QModelIndex current = w_.grid->currentIndex();
    if (testRunning() && current.isValid())
        focusRow(current.row() + 1);
}

void SessionController::previousQuestion()
{
    const QModelIndex current = w_.grid->currentIndex();
    if (testRunning() && current.isValid() && current.row() > 0)
        focusRow(current.row() - 1);
}

void SessionController::showTimer()
{
    const int elapsed = clock_.elapsed(), limit = clock_.limit();
    w_.timerDisplay->setText(QStringLiteral("%1 из %2").arg(elapsed).arg(limit));
    w_.remaining->setText(remainingText(elapsed, limit));
    // The failure colour in the last minute, so that the end comes as no surprise.
    const bool late = timeRunningOut(elapsed, limit);
    if (late != w_.timerDisplay->property("late").toBool()) {
        w_.timerDisplay->setProperty("late", late);
        w_.timerDisplay->setStyleSheet(
            late ? QStringLiteral("QLineEdit { background: %1; color: #C40000; font-weight: bold; }")
                       .arg(styleBackground(CellStyle::Error).name())
                 : QString());
    }
}

void SessionController::timeUp()
{
    freezeAnswers(true);
    // A question still open ("Завершить тест досрочно.") has lost its point: the time ends the
    // test, and the box must not stay behind the summary.
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
        box->reject();
    finishTest();
}

void SessionController::suspend()
{
    checkpoint();
    clock_.pause();
    journal_.stop();
}

void SessionController::checkpoint()
{
    if (!journal_.active())
        return;
    if (clock_.isTicking())
        clock_.tick();
    journal_.progress(clock_.elapsedMs(), focusedRow(), true);
}

void SessionController::finishTest()
{
    clock_.pause();
    if (!testRunning())
        return;
    w_.grid->commitEditing();
    // While the save runs nothing of the test changes, and closing does not ask again.
    listShown_ = false;
    saving_ = true;
    freezeAnswers(true);
    attachments_.closePlayer();
    Q_EMIT savingChanged(true);
    Q_EMIT testRunningChanged(false);
    PreparedResult result = prepareResult(*test_);
    database_.submit(
        this, [result](MainConnection &c) { return storeFinalResult(c, result); },
        [this, result](const SaveOutcome &outcome) { runGuarded([&] { saved(result, outcome); }); });
}

void SessionController::saved(const PreparedResult &result, const SaveOutcome &outcome)
{
    if (!test_) {
        notSaving();
        return;
    }
    const bool timeUp = clock_.frozen();
    const QString which = testOf(*test_);
    if (outcome.status == SaveStatus::AlreadyStored) {
        // Another result of the discipline is stored (from another workstation, say): this one
        // is not, and its answers wait for the operator.
        journal_.setAsideResult(pendingSummaryRecord(result, timeUp), result.insert,
                                describe(Outcome(OutcomeCode::SecondResult)),
                                [this, outcome, which, text = describe(setAsideSummary(result.discipline))](bool kept) {
                                    runGuarded([&] {
                                        resultKept(kept, outcome, text,
                                                   QStringLiteral("result not stored, the database holding another "
                                                                  "result of the discipline; set aside for the "
                                                                  "operator: ") +
                                                       which);
                                    });
                                });
        return;
    }
    if (outcome.ended()) {
        journal_.finished();
        endTestView();
        // The end of a test is never silent: the student reads what was stored.
        messenger_.information(describe(resultSummary(result, outcome, timeUp)));
        Q_EMIT testEnded(true);
        closeIfWanted();
        return;
    }
    if (!outcome.serverUnavailable) {
        notSaved(outcome);
        return;
    }
    // No server: the answers are final and the result waits in the journal, stored by itself.
    journal_.keepPending(pendingSummaryRecord(result, timeUp), result.insert, [this, outcome, which](bool kept) {
        runGuarded([&] {
            resultKept(kept, outcome, describe(outcome.kept),
                       QStringLiteral("result kept on this workstation, to be stored when the server answers: ") +
                           which);
        });
    });
}

void SessionController::resultKept(bool kept, const SaveOutcome &outcome, const QString &text, const QString &logged)
{
    if (!kept) {
        qCWarning(logSave) << "the result could not be kept on this workstation either";
        notSaved(outcome);
        return;
    }
    const bool waits = outcome.status != SaveStatus::AlreadyStored;
    if (waits)
        qCInfo(logSave).noquote() << logged;
    else
        qCWarning(logSave).noquote() << logged;
    endTestView();
    messenger_.information(text);
    if (waits)
        Q_EMIT resultPending();
    else
        Q_EMIT testEnded(false);
    closeIfWanted();
}

void SessionController::closeIfWanted()
{
    if (std::exchange(closeAfterSave_, false))
        Q_EMIT closeWanted();
}

void SessionController::notSaving()
{
    if (std::exchange(saving_, false))
        Q_EMIT savingChanged(false);
}

void SessionController::notSaved(const SaveOutcome &outcome)
{
    notSaving();
    closeAfterSave_ = false;
    messenger_.error(!describe(outcome.message).isEmpty()
                         ? describe(outcome.message)
                         : QStringLiteral("Результат теста не сохранён: внутренняя ошибка программы. Ответы остались в "
                                          "программе; нажмите «Завершить тест», чтобы сохранить его ещё раз."));
    // Not saved: the questions stay with their answers, so that "Завершить тест" can save them
    // again; once the time is up they stay as they were at the limit.
    listShown_ = true;
    freezeAnswers(clock_.frozen());
    Q_EMIT testRunningChanged(true);
    clock_.resume();
}

void SessionController::endTestView()
{
    documents_.stop();
    attachments_.forget();
    attachments_.closePlayer();
    attachments_.closeViewers();
    notSaving();
    hideList();
    list_.setTest(nullptr);
    test_.reset();
    clock_.reset();
    page_.endTest();
    Q_EMIT testRunningChanged(false);
    w_.timerDisplay->setText(QStringLiteral("отключен"));
    w_.timerDisplay->setProperty("late", false);
    w_.timerDisplay->setStyleSheet({});
    w_.remaining->clear();
}

void SessionController::finish()
{
    if (saving_)
        return;
    if (!test_) {
        Q_EMIT testRunningChanged(false);
        return;
    }
    // Once the time is up nothing is early: "Завершить тест" only saves the frozen answers again.
    if (clock_.frozen() || messenger_.confirm(earlyFinishQuestion(test_->unansweredCount())))
        finishTest();
}

bool SessionController::confirmClose()
{
    if (saving_) {
        // The window closes once the result is stored.
        closeAfterSave_ = true;
        return false;
    }
    if (!testRunning())
        return true;
    const bool yes = messenger_.confirm(earlyFinishQuestion(test_->unansweredCount()));
    // The time may have run out while the question was open: then the save is under way or done.
    if (!testRunning()) {
        closeAfterSave_ = yes && saving_;
        return !saving_ && yes;
    }
    if (!yes)
        return false;
    closeAfterSave_ = true;
    finishTest();
    return false;
}
