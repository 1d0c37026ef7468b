/*
 * Calls the action and turns an exception it throws into a critical message box instead of passing
 * it on to the caller.
 */
#include "action_guard.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

void runGuarded(const std::function<void()> &action)
{
    QString failure;
    try {
        action();
        return;
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        failure = QStringLiteral("Неизвестная ошибка.");
    }
    // Opened after the handlers have finished, so the exception is already released while the box
    // waits.
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), failure);
}
