#pragma once
// Every user action runs through here: a reported failure (ActionAbandoned) ends it
// silently; any other error shows a standard error box with its text, and the program goes on.

#include <functional>

void runGuarded(const std::function<void()> &action);

// For connections: a slot that runs f guarded.
template <class F> auto guarded(F f)
{
    return [f = std::move(f)](auto &&...) { runGuarded(f); };
}
