#include "session_controller.h"

#include "bank_parts.h"

#include "answer_marks.h"
#include "extracted_files.h"
#include "test_clock.h"
#include "ui/cell_style.h"
#include "media/media_player_window.h"
#include "page_view.h"
#include "results/result_saving.h"
#include "ui/action_guard.h"
#include "ui/grid_view.h"
#include "zones.h"

#include <QDir>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QWidget>

#include <algorithm>
#include <stdexcept>

namespace {

// An A4 page at the rendering resolution, white.
constexpr QSize kBlankPageSize(1191, 1683); // A4 at 144 dpi

QImage blankPage()
{
    QImage page(kBlankPageSize, QImage::Format_RGB32);
    page.fill(Qt::white);
    return page;
}

} // namespace

SessionController::SessionController(SessionState &state, MainConnection &connection, Messenger &messenger,
                                     BuiltOnFirstUse<MediaPlayerWindow> &player, SessionWidgets widgets, SessionHooks hooks,
                                     QObject *parent)
    : QObject(parent), state_(state), connection_(connection), messenger_(messenger), player_(player), w_(widgets),
      hooks_(std::move(hooks)), journal_(state)
{
    journal_.onProblem = [this](const QString &text) { messenger_.error(text); };
    // Every answer reaches the journal the moment the table takes it, however it was given.
    connect(&state_.testQuestions, &MemoryTableSignals::rowChanged, this,
            [this](int row) { runGuarded([&] { journal_.answerChanged(row, elapsedMs()); }); });
    monotonic_.start();
    clock_ = [this] { return monotonic_.elapsed(); };
    // Ticks only show the time: a late or missed tick (a busy machine) gives no extra time.
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, guarded([this] { tick(); }));
    w_.page->installEventFilter(this);
    w_.grid->installEventFilter(this);
}

bool SessionController::eventFilter(QObject *watched, QEvent *event)
{
    // In the grid (a typed answer's question) the page keys move one question, as on the page,
    // not a screenful of rows.
    if (watched == w_.grid && event->type() == QEvent::KeyPress && testRunning()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
            && (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp)) {
            runGuarded([&] { keyOnPage(key->key(), {}); });
            return true;
        }
    }
    if (watched == w_.page && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        bool taken = false;
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::ControlModifier && (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp))
            runGuarded([&] {
                // The pages of one question.
                if (key->key() == Qt::Key_PageDown)
                    nextPage();
                else
                    previousPage();
                taken = true;
            });
        else if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)
            runGuarded([&] { taken = keyOnPage(key->key(), key->text()); });
        if (taken)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

qint32 SessionController::limit() const
{
    return qint32(qint64(state_.secondsPerQuestion) * state_.discipline.allvop);
}

bool SessionController::testRunning() const
{
    return hooks_.gridBound() && state_.testQuestions.rowCount() > 0;
}

void SessionController::showTimer()
{
    w_.timerDisplay->setText(QStringLiteral("%1 из %2").arg(elapsed_).arg(limit()));
    w_.remaining->setText(remainingText(elapsed_, limit()));
    // The failure colour in the last minute, so that the end comes as no surprise.
    const bool late = timeRunningOut(elapsed_, limit());
    if (late != w_.timerDisplay->property("late").toBool()) {
        w_.timerDisplay->setProperty("late", late);
        w_.timerDisplay->setStyleSheet(late ? QStringLiteral("QLineEdit { background: %1; color: #C40000; font-weight: bold; }")
                                                  .arg(styleBackground(CellStyle::Error).name())
                                            : QString());
    }
}

void SessionController::startTest()
{
    state_.secondsPerQuestion = state_.discipline.timer_vop;
    if (state_.testQuestions.rowCount() == 0)
        return;
    journal_.begin(limit());
    startTestTimer(0);
    focusForAnswer();
}

void SessionController::resumeTest(const JournaledTest &test)
{
    // The limit comes from the bank's discipline as it stands, not from the workstation's copy.
    state_.secondsPerQuestion = state_.discipline.timer_vop;
    journal_.adopt();
    startTestTimer(test.elapsedMs);
    focusForAnswer();
    if (limit() > 0 && elapsed_ >= limit())
        tick();
}

void SessionController::suspend()
{
    checkpoint();
    timer_.stop();
    journal_.stop();
}

void SessionController::checkpoint()
{
    if (!journal_.active())
        return;
    if (timer_.isActive())
        tick();
    journal_.progress(elapsedMs(), focusedRow(), true);
}

int SessionController::unansweredCount() const
{
    int count = 0;
    for (int r = 0; r < state_.testQuestions.rowCount(); ++r)
        count += state_.testQuestions.at(r).VashOtv.isEmpty() ? 1 : 0;
    return count;
}

int SessionController::focusedRow() const
{
    return std::max(0, state_.testQuestions.recNo() - 1);
}

void SessionController::startTestTimer(qint64 elapsedMs)
{
    frozen_ = false;
    elapsed_ = 0;
    startedAt_ = clock_();
    if (state_.secondsPerQuestion <= 0)
        return;
    // The time the client was down is not counted: the clock goes on from the journaled time.
    elapsedMs = std::clamp<qint64>(elapsedMs, 0, qint64(limit()) * 1000);
    elapsed_ = int(elapsedMs / 1000);
    startedAt_ = clock_() - elapsedMs;
    showTimer();
    timer_.start();
}

qint64 SessionController::elapsedMs() const
{
    if (frozen_ || !timer_.isActive())
        return qint64(elapsed_) * 1000;
    const qint64 ms = clock_() - startedAt_;
    return limit() > 0 ? std::min<qint64>(ms, qint64(limit()) * 1000) : ms;
}

void SessionController::tick()
{
    if (frozen_)
        return;
    const qint64 seconds = (clock_() - startedAt_) / 1000;
    // A template without questions has no limit: the seconds only count.
    elapsed_ = int(limit() > 0 ? std::min<qint64>(limit(), seconds) : seconds);
    showTimer();
    // Each second survives a killed client; every fifth one also a power cut.
    journal_.progress(elapsedMs(), focusedRow(), elapsed_ % 5 == 0);
    if (limit() > 0 && elapsed_ >= limit()) {
        timer_.stop();
        frozen_ = true;
        // A question still open ("Завершить тест досрочно.") has lost its point: the time ends
        // the test, and the box must not stay behind the summary.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->reject();
        finishTest();
    }
}

bool SessionController::finishTest()
{
    timer_.stop();
    if (!hooks_.gridBound())
        return false;
    w_.grid->commitEditing();
    hooks_.unbindGrid();
    if (MediaPlayerWindow *player = player_.ifBuilt(); player && player->isVisible())
        player->close();
    const SaveOutcome saved = saveResult(state_, connection_);
    if (saved.code == 1 || saved.code == 2) {
        journal_.finished();
        state_.testQuestions.close();
        const bool timeUp = frozen_;
        endTestView();
        // The end of a test is never silent: the student reads what was stored.
        messenger_.information(saved.code == 2 ? saved.message : resultSummary(state_, saved, timeUp));
        // The row is stored: a history that cannot be read now is no failure of the test.
        try {
            hooks_.refreshHistory();
        } catch (...) {
            messenger_.information(saved.code == 1
                                       ? QStringLiteral("Результат теста сохранён, но список результатов не удалось обновить.")
                                       : QStringLiteral("Список результатов не удалось обновить."));
        }
        return true;
    }
    messenger_.error(saved.message);
    // Not saved: the questions come back with their answers, so that "Завершить тест" can save
    // them again; once the time is up they stay as they were at the limit.
    hooks_.bindGrid();
    if (state_.secondsPerQuestion > 0 && !frozen_)
        timer_.start();
    return false;
}

void SessionController::endTestView()
{
    frozen_ = false;
    prefetch_.clear();
    clearPage();
    hooks_.setTestControlsEnabled(false);
    w_.timerDisplay->setText(QStringLiteral("отключен"));
    w_.timerDisplay->setProperty("late", false);
    w_.timerDisplay->setStyleSheet({});
    w_.remaining->clear();
}

void SessionController::finish()
{
    if (state_.testQuestions.rowCount() == 0) {
        hooks_.setTestControlsEnabled(false);
        return;
    }
    // Once the time is up nothing is early: "Завершить тест" only saves the frozen answers again.
    if (frozen_ || messenger_.confirm(earlyFinishQuestion(unansweredCount())))
        finishTest();
}

bool SessionController::confirmClose()
{
    if (!testRunning())
        return true;
    const bool yes = messenger_.confirm(earlyFinishQuestion(unansweredCount()));
    // The time may have run out while the question was open: then the result is stored already.
    if (!testRunning())
        return true;
    return yes && finishTest();
}

void SessionController::nextQuestion()
{
    const QModelIndex current = w_.grid->currentIndex();
    if (current.isValid() && current.row() + 1 < w_.grid->model()->rowCount())
        w_.grid->setCurrentIndex(current.sibling(current.row() + 1, answerColumn(current)));
}

int SessionController::answerColumn(const QModelIndex &current) const
{
    // The answer cell, whatever cell Tab left current: a typed answer goes in there.
    const int column = hooks_.answerColumn ? hooks_.answerColumn() : -1;
    return column >= 0 ? column : current.column();
}

void SessionController::previousQuestion()
{
    const QModelIndex current = w_.grid->currentIndex();
    if (current.isValid() && current.row() > 0)
        w_.grid->setCurrentIndex(current.sibling(current.row() - 1, answerColumn(current)));
}

void SessionController::questionChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (!current.isValid() || (previous.isValid() && previous.row() == current.row()))
        return;
    hidePlayer();
    if (state_.testQuestions.rowCount() == 0 || !hooks_.gridBound())
        return;
    state_.testQuestions.setRecNo(current.row() + 1); // the question in focus is the table's current row
    loadFocusedQuestion();
    focusForAnswer();
}

void SessionController::focusForAnswer()
{
    if (!state_.testQuestions.hasCurrent() || !w_.page->isVisible())
        return;
    if (state_.testQuestions.current().typeshab == 200) {
        const QModelIndex current = w_.grid->currentIndex();
        if (current.isValid() && current.column() != answerColumn(current))
            w_.grid->setCurrentIndex(current.sibling(current.row(), answerColumn(current)));
        w_.grid->setFocus(Qt::OtherFocusReason);
    }
    else
        w_.page->setFocus(Qt::OtherFocusReason);
}

bool SessionController::keyOnPage(int key, const QString &text)
{
    if (!testRunning())
        return false;
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        previousQuestion();
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        nextQuestion();
        return true;
    default:
        break;
    }
    const QChar letter = answerLetterOfKey(text);
    if (letter.isNull() || !state_.testQuestions.hasCurrent() || w_.page->bitmap().isNull())
        return false;
    for (const LinkArea &area : state_.linkAreas) {
        const QString name = zoneName(area.target);
        if (zoneKind(name) == ZoneKind::Answer && answerLetter(name) == letter) {
            clickAnswer(name);
            return true;
        }
    }
    return false;
}

void SessionController::loadFocusedQuestion()
{
    TestTable &test = state_.testQuestions;
    if (!test.hasCurrent())
        return;
    // A question made ready while the student read the last one shows without rendering.
    std::optional<PreparedPage> ready = prefetch_.take(test.current().uid_vop);
    QByteArray pdf = ready ? ready->pdf : test.current().PDFStream;
    if (!ready && pdf.size() != test.current().SizePDF)
        pdf = connection_.query(Statement::QuestionDocument, {{QStringLiteral("uid_bank"), state_.discipline.uid_bank},
                                                             {QStringLiteral("uid_vop"), test.current().uid_vop}})
                  .bytes(0, u"PDFStream");
    if (test.current().PDFStream.size() != test.current().SizePDF) {
        test.edit().PDFStream = pdf;
        test.post();
    }
    if (!renderer_.load(pdf))
        showUnreadablePage();
    else if (ready)
        showRenderedPage(1, std::move(ready->firstPage), std::move(ready->links));
    else
        renderPage(1);
    prepareNeighbours();
}

void SessionController::prepareNeighbours()
{
    const TestTable &test = state_.testQuestions;
    const int row = test.recNo() - 1;
    std::vector<PagePrefetch::Wanted> wanted;
    for (const int r : {row + 1, row - 1}) {
        if (r < 0 || r >= test.rowCount())
            continue;
        const TestQuestionRow &q = test.at(r);
        wanted.push_back({q.uid_vop, q.PDFStream.size() == q.SizePDF ? q.PDFStream : QByteArray()});
    }
    // The worker reads with its own connections and a copy of the settings; a failure there
    // only means the switch renders as it would have anyway.
    prefetch_.want(std::move(wanted),
                   [factory = connection_.factory(), credentials = state_.credentials, bank = state_.discipline.uid_bank](
                       const QString &uidVop) {
                       return MainConnection::quietQuery(factory, credentials, Statement::QuestionDocument,
                                                         {{QStringLiteral("uid_bank"), bank}, {QStringLiteral("uid_vop"), uidVop}})
                           .bytes(0, u"PDFStream");
                   });
}

void SessionController::dropZones()
{
    state_.linkAreas.clear();
    handCursor_ = false;
    w_.page->image()->setCursor(Qt::ArrowCursor);
}

void SessionController::showUnreadablePage()
{
    // The previous question's page and zones must not stay: a click there would answer this one.
    dropZones();
    firstPage = shownPage = lastPage = 0;
    w_.currentPage->setText(QStringLiteral("0"));
    w_.endPage->setText(QStringLiteral("0"));
    QImage notice = blankPage();
    QPainter painter(&notice);
    QFont font = painter.font();
    font.setPixelSize(36);
    painter.setFont(font);
    painter.setPen(Qt::darkRed);
    painter.drawText(notice.rect().adjusted(80, 0, -80, 0), Qt::AlignCenter | Qt::TextWordWrap, kUnreadablePageText);
    painter.end();
    w_.page->showBitmap(notice, w_.zoom->value());
}

void SessionController::renderPage(int pageNumber)
{
    // The links of the page being shown, so that its own zones answer (not the first page's).
    showRenderedPage(pageNumber, renderer_.render(pageNumber), renderer_.links(pageNumber));
}

void SessionController::showRenderedPage(int pageNumber, QImage page, std::vector<LinkArea> links)
{
    firstPage = 1;
    lastPage = renderer_.pageCount();
    shownPage = pageNumber;
    w_.currentPage->setText(QString::number(pageNumber));
    w_.endPage->setText(QString::number(lastPage));
    state_.linkAreas = std::move(links);
    if (page.isNull()) {
        showUnreadablePage();
        return;
    }
    if (state_.testQuestions.hasCurrent()) {
        const TestQuestionRow &row = state_.testQuestions.current();
        redrawAnswer(page, state_.linkAreas, row.typeshab, row.VashOtv);
    }
    w_.page->showBitmap(page, w_.zoom->value());
    handCursor_ = false;
    w_.page->image()->setCursor(Qt::ArrowCursor);
}

void SessionController::clearPage()
{
    dropZones();
    w_.page->showBlank(kBlankPageSize, w_.zoom->value());
    // The counter of the last question's pages goes with its page.
    w_.currentPage->setText(QStringLiteral("1"));
    w_.endPage->setText(QStringLiteral("1"));
}

void SessionController::nextPage()
{
    if (!w_.grid->currentIndex().isValid() || !renderer_.hasDocument())
        return;
    const int current = w_.currentPage->text().toInt(), count = w_.endPage->text().toInt();
    if (count > current)
        renderPage(current + 1);
}

void SessionController::previousPage()
{
    if (!w_.grid->currentIndex().isValid() || !renderer_.hasDocument())
        return;
    const int current = w_.currentPage->text().toInt();
    if (current > 1)
        renderPage(current - 1);
}

void SessionController::setZoom(int value)
{
    if (w_.grid->currentIndex().isValid() && renderer_.hasDocument())
        w_.page->setZoom(value);
}

void SessionController::hoverAt(QPoint position)
{
    if (state_.linkAreas.empty())
        return;
    handCursor_ = zoneAt(state_.linkAreas, position, w_.zoom->value()) >= 0;
    w_.page->image()->setCursor(handCursor_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void SessionController::pressAt(QPoint position)
{
    // A click acts only while the hand shows, that is, after the pointer moved onto a zone.
    if (state_.linkAreas.empty() || !handCursor_)
        return;
    const int zone = zoneAt(state_.linkAreas, position, w_.zoom->value());
    if (zone < 0)
        return;
    const QString name = zoneName(state_.linkAreas[std::size_t(zone)].target);
    switch (zoneKind(name)) {
    case ZoneKind::Answer:
        if (!w_.page->bitmap().isNull())
            clickAnswer(name);
        return;
    case ZoneKind::Media:
        openMedia(name);
        return;
    case ZoneKind::Document:
        openDocument(name);
        return;
    case ZoneKind::Other:
        return;
    }
}

void SessionController::clickAnswer(const QString &name)
{
    TestTable &test = state_.testQuestions;
    if (!test.hasCurrent() || frozen_)
        return;
    QImage page = w_.page->bitmap();
    const TestQuestionRow &row = test.current();
    const QString answer = toggleAnswer(page, state_.linkAreas, row.typeshab, row.VashOtv, name);
    if (row.typeshab == 100 || row.typeshab == 300) {
        test.edit().VashOtv = answer;
        test.post();
    }
    w_.page->showBitmap(page, w_.zoom->value());
}

QString SessionController::extractedFile(const QString &name, bool &missingFromBank, QString &partName)
{
    missingFromBank = false;
    // The name comes from the question document: it must stay a file name inside the folder.
    if (!isPartFileName(name))
        throw std::runtime_error(QStringLiteral("Недопустимое имя файла в вопросе: %1").arg(name).toStdString());
    const std::optional<BankPart> part = findBankPart(connection_, state_.discipline.uid_bank, name);
    if (!part) {
        missingFromBank = true;
        return {};
    }
    partName = part->name;
    return ExtractedFiles(state_.tempFolder).place(state_.discipline.uid_bank + part->name, part->data);
}

bool SessionController::extract(const QString &name, QString &path, bool &missingFromBank, QString &partName)
{
    try {
        path = extractedFile(name, missingFromBank, partName);
        return true;
    } catch (const std::runtime_error &e) {
        messenger_.error(QString::fromStdString(e.what()));
        return false;
    }
}

void SessionController::openMedia(const QString &name)
{
    bool missing = false;
    QString path, partName;
    if (!extract(name, path, missing, partName))
        return;
    MediaPlayerWindow &player = *player_.get();
    player.stop();
    if (missing) {
        player.setNotFound();
    } else {
        player.setHint(path, partName);
    }
    QWidget *window = w_.page->window();
    player.move(window->width() - player.width() - 30, window->height() - player.height());
    if (player.isVisible())
        player.activateWindow();
    else
        player.show();
    player.play();
}

void SessionController::hidePlayer()
{
    if (MediaPlayerWindow *player = player_.ifBuilt()) {
        player->stop();
        player->hide();
    }
}

void SessionController::openDocument(const QString &name)
{
    bool missing = false;
    QString path, partName;
    if (!extract(name, path, missing, partName))
        return;
    if (missing)
        return;
    hidePlayer();
    // Only the viewer beside the client is started, with the path as its single argument; no shell.
    const QString viewer = state_.programFolder + QStringLiteral("Runer");
    if (!QFileInfo(viewer).isExecutable() || !QProcess::startDetached(viewer, {path}))
        messenger_.error(QStringLiteral("Не удалось открыть документ: нет программы просмотра\n%1")
                             .arg(QDir::toNativeSeparators(viewer)));
}
