#include "server_wait.h"

#include <QCoreApplication>

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace {

// Waits overlap (a window and its dialog, two steps of one action): the cursor, the text and each
// control go back with the last wait that holds them.
const char *const kWaitsProperty = "quizServerWaits";
const char *const kHoldsProperty = "quizServerWaitHolds";
const char *const kDisabledProperty = "quizServerWaitDisabled";

bool enabledOf(QObject *control)
{
    if (auto *w = qobject_cast<QWidget *>(control))
        return w->isEnabled();
    if (auto *a = qobject_cast<QAction *>(control))
        return a->isEnabled();
    return false;
}

void setEnabledOf(QObject *control, bool enabled)
{
    if (auto *w = qobject_cast<QWidget *>(control))
        w->setEnabled(enabled);
    else if (auto *a = qobject_cast<QAction *>(control))
        a->setEnabled(enabled);
}

// Adds delta to a counting property of object; the new count.
int count(QObject *object, const char *property, int delta)
{
    const int n = object->property(property).toInt() + delta;
    object->setProperty(property, n);
    return n;
}

// The wait's text on its label, put anew in the language the student switches to. Waits that
// overlap share the label: only the one whose text shows puts its own.
class StatusText : public QObject
{
public:
    StatusText(QLabel *label, std::function<QString()> text) : QObject(label), text_(std::move(text))
    {
        label->setText(shown_ = text_());
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *label = static_cast<QLabel *>(watched);
        if (event->type() == QEvent::LanguageChange && label->text() == shown_)
            label->setText(shown_ = text_());
        return false;
    }

private:
    std::function<QString()> text_;
    QString shown_;
};

} // namespace

QString serverWaitText()
{
    return QCoreApplication::translate("ServerWait", kServerWaitSource);
}

ServerWait::ServerWait(QWidget *window, QLabel *status, std::initializer_list<QObject *> controls,
                       std::function<QString()> text)
    : window_(window), status_(status)
{
    if (window_ && count(window_, kWaitsProperty, 1) == 1)
        window_->setCursor(Qt::BusyCursor);
    if (status_) {
        count(status_, kWaitsProperty, 1);
        statusText_ = new StatusText(status_, std::move(text));
    }
    QWidget *focus = window_ ? window_->focusWidget() : nullptr;
    for (QObject *control : controls) {
        if (!control)
            continue;
        if (auto *w = qobject_cast<QWidget *>(control);
            w && focus && focus != window_ && (w == focus || w->isAncestorOf(focus))) {
            focusBack_ = focus;
            window_->setFocus(Qt::OtherFocusReason);
        }
        // Disabled by the first wait that found it enabled; enabled again by the last one.
        if (count(control, kHoldsProperty, 1) == 1 && enabledOf(control)) {
            setEnabledOf(control, false);
            control->setProperty(kDisabledProperty, true);
        }
        held_.emplace_back(control);
    }
}

void ServerWait::end()
{
    if (ended_)
        return;
    ended_ = true;
    if (window_ && count(window_, kWaitsProperty, -1) <= 0)
        window_->unsetCursor();
    delete statusText_;
    if (status_ && count(status_, kWaitsProperty, -1) <= 0)
        status_->clear();
    for (const QPointer<QObject> &control : held_) {
        if (!control || count(control, kHoldsProperty, -1) > 0)
            continue;
        if (control->property(kDisabledProperty).toBool()) {
            control->setProperty(kDisabledProperty, false);
            setEnabledOf(control, true);
        }
    }
    // Unless something else took the focus meanwhile.
    if (focusBack_ && window_ && window_->focusWidget() == window_ && focusBack_->isEnabled())
        focusBack_->setFocus(Qt::OtherFocusReason);
}
