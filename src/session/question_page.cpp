#include "question_page.h"

#include "answer_marks.h"
#include "page_view.h"
#include "texts/outcome_text.h"
#include "ui/action_guard.h"
#include "zones.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>

namespace {

constexpr QSize kBlankPageSize(1191, 1683); // A4 at 144 dpi, the rendering resolution

} // namespace

QuestionPage::QuestionPage(PageWidgets widgets, QObject *parent) : QObject(parent), w_(widgets)
{
    setObjectName(QStringLiteral("questionPage"));
    w_.page->installEventFilter(this);
    connect(&prefetch_, &PagePrefetch::ready, this,
            [this](const QString &uidVop) { runGuarded([&] { prepared(uidVop, true); }); });
    connect(&prefetch_, &PagePrefetch::unreadable, this,
            [this](const QString &uidVop) { runGuarded([&] { prepared(uidVop, false); }); });
}

bool QuestionPage::eventFilter(QObject *watched, QEvent *event)
{
    // The notice reads the new language where it is, the page left as it was.
    if (watched == w_.page && event->type() == QEvent::LanguageChange && notice_ != Notice::None)
        w_.page->image()->setNotice(noticeText(), noticeColour(), kBlankPageSize);
    if (watched != w_.page || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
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
    return taken || QObject::eventFilter(watched, event);
}

void QuestionPage::showQuestion(TestRun *test, int row)
{
    if (test != test_ || row != row_)
        heldLetters_.clear();
    test_ = test;
    row_ = row;
    waiting_ = false;
    if (!hasQuestion())
        return;
    const TestQuestion &q = test_->at(row_);
    // A question made ready while the student read the last one shows without rendering.
    std::optional<PreparedPage> ready = prefetch_.take(q.id);
    if (!ready && !q.hasDocument()) {
        prefetch_.release(std::exchange(renderer_, std::make_unique<PageRenderer>()));
        showNotice(Notice::Loading);
        waiting_ = true;
        prepareNeighbours();
        Q_EMIT documentMissing(row_);
        return;
    }

    if (ready && ready->document) {
        // Taken over with the page: a switch to a prepared question does not touch Poppler.
        prefetch_.release(std::exchange(renderer_, std::move(ready->document)));
        showRenderedPage(1, std::move(ready->firstPage), std::move(ready->links));
    } else if (!renderer_->load(q.document)) {
        showNotice(Notice::Unreadable);
    } else {
        renderPage(1);
    }
    prepareNeighbours();
}

void QuestionPage::documentArrived(int row)
{
    // Rendered beside the window, like a neighbour; the notice stays until it is ready.
    if (hasQuestion() && std::abs(row - row_) <= 1)
        prepareNeighbours();
}

void QuestionPage::prepared(const QString &uidVop, bool readable)
{
    if (!waiting_ || !hasQuestion() || test_->at(row_).id != uidVop)
        return;
    waiting_ = false;
    if (readable) {
        showQuestion(test_, row_);
    } else {
        heldLetters_.clear();
        showNotice(Notice::Unreadable);
    }
}

void QuestionPage::prepareNeighbours()
{
    std::vector<PagePrefetch::Wanted> wanted;
    // The question shown first when it waits for its page; only what is here: the server is the
    // database worker's alone.
    for (const int r : {waiting_ ? row_ : -1, row_ + 1, row_ - 1}) {
        // In a test of ten, row 0 waiting tries 0, 1 and -1 and asks for 0 and 1 if their
        // documents are here; row 9 not waiting tries -1, 10 and 8 and asks for 8.
        if (r < 0 || r >= test_->count())
            continue;
        const TestQuestion &q = test_->at(r);
        if (q.hasDocument() && !q.document.isEmpty())
            wanted.push_back({q.id, q.document});
    }
    prefetch_.want(std::move(wanted), {});
}

void QuestionPage::dropZones()
{
    zones_.clear();
    handCursor_ = false;
    w_.page->image()->setCursor(Qt::ArrowCursor);
}

void QuestionPage::setPageNumbers(int shown, int count)
{
    shownPage_ = shown;
    lastPage_ = count;
    w_.currentPage->setText(QString::number(shown));
    w_.pageCount->setText(QString::number(count));
}

void QuestionPage::showNotice(Notice notice)
{
    // The previous question's page and zones must not stay: a click there would answer this one.
    dropZones();
    setPageNumbers(0, 0);
    notice_ = notice;
    w_.page->showNotice(kBlankPageSize, w_.zoom->value(), noticeText(), noticeColour());
    w_.page->scrollToTopLeft();
}

QString QuestionPage::noticeText() const
{
    return notice_ == Notice::Loading ? tr(kLoadingPageSource)
                                      : texts::withRussianBeneath(tr(kUnreadablePageSource), kUnreadablePageText);
}

QColor QuestionPage::noticeColour() const
{
    return notice_ == Notice::Loading ? QColor(Qt::darkBlue) : QColor(Qt::darkRed);
}

void QuestionPage::renderPage(int pageNumber)
{
    // The links of the page being shown, so that its own zones answer (not the first page's).
    RenderedPage page = renderer_->renderWithLinks(pageNumber);
    showRenderedPage(pageNumber, std::move(page.image), std::move(page.links));
}

void QuestionPage::showRenderedPage(int pageNumber, QImage page, std::vector<LinkArea> links, QImage shown)
{
    setPageNumbers(pageNumber, renderer_->pageCount());
    zones_ = std::move(links);
    if (page.isNull()) {
        showNotice(Notice::Unreadable);
        return;
    }
    notice_ = Notice::None;
    w_.page->showBitmap(std::move(page), w_.zoom->value(), std::move(shown));
    // A new page begins where its text does, not where the last one was left.
    w_.page->scrollToTopLeft();
    if (hasQuestion() && isChoice(test_->at(row_).kind) && !test_->at(row_).answer.isEmpty()) {
        const TestQuestion &q = test_->at(row_);
        w_.page->paintOver([&](QPainter &painter) { redrawAnswer(painter, zones_, q.kind, q.answer); });
    }
    handCursor_ = false;
    w_.page->image()->setCursor(Qt::ArrowCursor);
    if (pageNumber == 1)
        for (const QChar letter : std::exchange(heldLetters_, QString()))
            answerByLetter(letter);
}

void QuestionPage::clear()
{
    notice_ = Notice::None;
    dropZones();
    w_.page->showBlank(kBlankPageSize, w_.zoom->value());
    // The counter of the last question's pages goes with its page.
    setPageNumbers(1, 1);
}

void QuestionPage::endTest()
{
    waiting_ = false;
    heldLetters_.clear();
    prefetch_.clear();
    test_ = nullptr;
    row_ = -1;
    clear();
}

void QuestionPage::nextPage()
{
    if (hasQuestion() && renderer_->hasDocument() && lastPage_ > shownPage_)
        renderPage(shownPage_ + 1);
}

void QuestionPage::previousPage()
{
    if (hasQuestion() && renderer_->hasDocument() && shownPage_ > 1)
        renderPage(shownPage_ - 1);
}

void QuestionPage::setZoom(int value)
{
    if (hasQuestion() && renderer_->hasDocument())
        w_.page->setZoom(value);
}

bool QuestionPage::keyOnPage(int key, const QString &text)
{
    if (!hasQuestion())
        return false;
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        Q_EMIT stepWanted(-1);
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        Q_EMIT stepWanted(+1);
        return true;
    default:
        break;
    }
    const QChar letter = letterOfKey(text);
    if (letter.isNull())
        return false;
    // On a slow server the first question's page may still be coming when the student answers.
    if (waiting_) {
        // Not while the answers are being saved: a key then answers nothing, page or no page.
        if (answersOpen())
            heldLetters_ += letter;
        return true;
    }
    return !w_.page->bitmap().isNull() && answerByLetter(letter);
}

bool QuestionPage::answerByLetter(QChar letter)
{
    // The zone of that very letter first; on a page without one, the zone whose letter looks the
    // same, so that a key of either keyboard layout answers.
    for (const QChar wanted : {letter, lookAlikeLetter(letter)}) {
        if (wanted.isNull())
            continue;
        for (const LinkArea &area : zones_) {
            const QString name = zoneName(area.target);
            if (zoneKind(name) == ZoneKind::Answer && answerLetter(name) == wanted) {
                clickAnswer(name);
                return true;
            }
        }
    }
    return false;
}

void QuestionPage::hoverAt(QPoint position)
{
    if (zones_.empty())
        return;
    handCursor_ = zoneAt(zones_, position, w_.zoom->value()) >= 0;
    w_.page->image()->setCursor(handCursor_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void QuestionPage::pressAt(QPoint position)
{
    // A click acts only while the hand shows, that is, after the pointer moved onto a zone.
    if (zones_.empty() || !handCursor_)
        return;
    // Looked up again: the hand tells of the last move, not of the place pressed.
    const int zone = zoneAt(zones_, position, w_.zoom->value());
    if (zone < 0)
        return;
    const QString name = zoneName(zones_[std::size_t(zone)].target);
    switch (zoneKind(name)) {
    case ZoneKind::Answer:
        if (!w_.page->bitmap().isNull())
            clickAnswer(name);
        return;
    case ZoneKind::Media:
        Q_EMIT mediaWanted(name);
        return;
    case ZoneKind::Document:
        Q_EMIT documentWanted(name);
        return;
    case ZoneKind::Other:
        return;
    }
}

bool QuestionPage::answersOpen() const
{
    return !answersFrozen_;
}

void QuestionPage::clickAnswer(const QString &name)
{
    if (!hasQuestion() || !answersOpen())
        return;
    const TestQuestion &q = test_->at(row_);
    QString answer;
    w_.page->paintOver([&](QPainter &painter) { answer = toggleAnswer(painter, zones_, q.kind, q.answer, name); });
    if (isChoice(q.kind))
        test_->setAnswer(row_, answer);
}
