#pragma once
// Every user action runs through here: failures a person reads come back as results and are
// shown where they happen; an exception that escapes (a programming error) shows a standard error
// box with its text, and the program goes on.

#include <functional>

void runGuarded(const std::function<void()> &action);

// For connections: a slot that runs f guarded.
template <class F> auto guarded(F f)
{
    return [f = std::move(f)](auto &&...) { runGuarded(f); };
}
