#include "question_page.h"

#include "answer_marks.h"
#include "page_view.h"
#include "test_clock.h"
#include "ui/action_guard.h"
#include "zones.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>

namespace {

constexpr QSize kBlankPageSize(1191, 1683); // A4 at 144 dpi, the rendering resolution

} // namespace

QuestionPage::QuestionPage(const TestClock &clock, PageWidgets widgets, QObject *parent)
    : QObject(parent), clock_(clock), w_(widgets)
{
    w_.page->installEventFilter(this);
}

bool QuestionPage::eventFilter(QObject *watched, QEvent *event)
{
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
    test_ = test;
    row_ = row;
    if (!hasQuestion())
        return;
    const TestQuestion &q = test_->at(row_);
    // A question made ready while the student read the last one shows without rendering.
    std::optional<PreparedPage> ready = prefetch_.take(q.id);
    if (!ready && !q.hasDocument()) {
        renderer_.load({});
        showNotice(kLoadingPageText, Qt::darkBlue);
        prepareNeighbours();
        Q_EMIT documentMissing(row_);
        return;
    }
    if (!renderer_.load(ready ? ready->pdf : q.document))
        showNotice(kUnreadablePageText, Qt::darkRed);
    else if (ready)
        showRenderedPage(1, std::move(ready->firstPage), std::move(ready->links));
    else
        renderPage(1);
    prepareNeighbours();
}

void QuestionPage::prepareNeighbours()
{
    std::vector<PagePrefetch::Wanted> wanted;
    for (const int r : {row_ + 1, row_ - 1}) {
        if (r < 0 || r >= test_->count())
            continue;
        // Only what is here: the server is the database worker's alone.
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

void QuestionPage::showNotice(const QString &text, const QColor &colour)
{
    // The previous question's page and zones must not stay: a click there would answer this one.
    dropZones();
    setPageNumbers(0, 0);
    QImage notice(kBlankPageSize, QImage::Format_RGB32);
    notice.fill(Qt::white);
    QPainter painter(&notice);
    QFont font = painter.font();
    font.setPixelSize(36);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(notice.rect().adjusted(80, 0, -80, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.end();
    w_.page->showBitmap(notice, w_.zoom->value());
}

void QuestionPage::renderPage(int pageNumber)
{
    // The links of the page being shown, so that its own zones answer (not the first page's).
    showRenderedPage(pageNumber, renderer_.render(pageNumber), renderer_.links(pageNumber));
}

void QuestionPage::showRenderedPage(int pageNumber, QImage page, std::vector<LinkArea> links)
{
    setPageNumbers(pageNumber, renderer_.pageCount());
    zones_ = std::move(links);
    if (page.isNull()) {
        showNotice(kUnreadablePageText, Qt::darkRed);
        return;
    }
    if (hasQuestion()) {
        const TestQuestion &q = test_->at(row_);
        redrawAnswer(page, zones_, q.kind, q.answer);
    }
    w_.page->showBitmap(page, w_.zoom->value());
    handCursor_ = false;
    w_.page->image()->setCursor(Qt::ArrowCursor);
}

void QuestionPage::clear()
{
    dropZones();
    w_.page->showBlank(kBlankPageSize, w_.zoom->value());
    // The counter of the last question's pages goes with its page.
    setPageNumbers(1, 1);
}

void QuestionPage::endTest()
{
    prefetch_.clear();
    test_ = nullptr;
    row_ = -1;
    clear();
}

void QuestionPage::nextPage()
{
    if (hasQuestion() && renderer_.hasDocument() && lastPage_ > shownPage_)
        renderPage(shownPage_ + 1);
}

void QuestionPage::previousPage()
{
    if (hasQuestion() && renderer_.hasDocument() && shownPage_ > 1)
        renderPage(shownPage_ - 1);
}

void QuestionPage::setZoom(int value)
{
    if (hasQuestion() && renderer_.hasDocument())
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
    const QChar letter = answerLetterOfKey(text);
    if (letter.isNull() || w_.page->bitmap().isNull())
        return false;
    for (const LinkArea &area : zones_) {
        const QString name = zoneName(area.target);
        if (zoneKind(name) == ZoneKind::Answer && answerLetter(name) == letter) {
            clickAnswer(name);
            return true;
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

void QuestionPage::clickAnswer(const QString &name)
{
    if (!hasQuestion() || clock_.frozen())
        return;
    QImage page = w_.page->bitmap();
    const TestQuestion &q = test_->at(row_);
    const QString answer = toggleAnswer(page, zones_, q.kind, q.answer, name);
    if (isChoice(q.kind))
        test_->setAnswer(row_, answer);
    w_.page->showBitmap(page, w_.zoom->value());
}
