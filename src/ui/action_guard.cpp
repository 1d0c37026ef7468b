#include "action_guard.h"

#include "records/messenger.h"
#include "records/outcome.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <optional>

namespace {

// What escaped action, as an outcome; nothing when it ran through.
std::optional<Outcome> failureOf(const std::function<void()> &action)
{
    try {
        action();
        return std::nullopt;
    } catch (const std::exception &e) {
        return Outcome(OutcomeCode::UnexpectedFailure, {QString::fromLocal8Bit(e.what())});
    } catch (...) {
        return Outcome(OutcomeCode::UnexpectedFailure);
    }
}

} // namespace

void runGuarded(Messenger &messenger, const std::function<void()> &action)
{
    if (const std::optional<Outcome> failed = failureOf(action))
        messenger.error(describe(*failed));
}

void runGuarded(const std::function<void()> &action)
{
    if (const std::optional<Outcome> failed = failureOf(action))
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), describe(*failed));
}
