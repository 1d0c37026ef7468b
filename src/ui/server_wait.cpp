#include "server_wait.h"

#include <QAction>
#include <QLabel>
#include <QWidget>

namespace {

// Waits overlap (a window and its dialog): the cursor goes back with the last one.
const char *const kWaitsProperty = "quizServerWaits";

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

} // namespace

ServerWait::ServerWait(QWidget *window, QLabel *status, std::initializer_list<QObject *> controls, const QString &text)
    : window_(window), status_(status)
{
    if (window_) {
        const int waits = window_->property(kWaitsProperty).toInt();
        window_->setProperty(kWaitsProperty, waits + 1);
        if (waits == 0)
            window_->setCursor(Qt::BusyCursor);
    }
    if (status_)
        status_->setText(text);
    for (QObject *control : controls)
        if (control && enabledOf(control)) {
            setEnabledOf(control, false);
            disabled_.emplace_back(control);
        }
}

void ServerWait::end()
{
    if (ended_)
        return;
    ended_ = true;
    if (window_) {
        const int waits = window_->property(kWaitsProperty).toInt() - 1;
        window_->setProperty(kWaitsProperty, waits);
        if (waits <= 0)
            window_->unsetCursor();
    }
    if (status_)
        status_->clear();
    for (const QPointer<QObject> &control : disabled_)
        if (control)
            setEnabledOf(control, true);
}
