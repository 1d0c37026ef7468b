#pragma once
// The test's time as the student reads it beside the timer.

#include <QString>

namespace texts {

// "осталось m:ss" of a limit, never below zero; empty for a test without a limit.
QString timeRemaining(int elapsedSeconds, int limitSeconds);

} // namespace texts
