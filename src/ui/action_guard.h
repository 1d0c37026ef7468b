#pragma once
// Every user action runs through here: failures a person reads come back as results and are
// shown where they happen; an exception that escapes (a programming error) is shown as an
// UnexpectedFailure outcome, and the program goes on.

#include <functional>

class Messenger;

// The failure shown through messenger, the one message helper.
void runGuarded(Messenger &messenger, const std::function<void()> &action);
// The same for windows without a messenger: a standard error box with the failure's words.
void runGuarded(const std::function<void()> &action);

// For connections: a slot that runs f guarded.
template <class F> auto guarded(F f)
{
    return [f = std::move(f)](auto &&...) { runGuarded(f); };
}
template <class F> auto guarded(Messenger &messenger, F f)
{
    return [&messenger, f = std::move(f)](auto &&...) { runGuarded(messenger, f); };
}
