/*
 * An event filter that turns Enter on a focused push button into a click and swallows the key;
 * other events pass on. It acts only on objects it has been installed for.
 */
#include "enter_clicks_buttons.h"

#include <QKeyEvent>
#include <QPushButton>

bool EnterClicksButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    auto *button = qobject_cast<QPushButton *>(watched);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, so that bit is ignored; Ctrl+Enter or
    // Shift+Enter is still refused.
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Ignoring auto-repeat makes a held key click once, not again on whichever button has focus
    // next.
    if (button && enter && plain && button->isEnabled() && button->hasFocus() && !key->isAutoRepeat()) {
        button->click();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
