#pragma once
// Whether a journaled test's elapsed time kept up with the wall clock while a client ran it.
// The time a client is down is not counted, but from a client's start (or resume) of a test to
// its last write the client ran, and its monotonic clock ran with the wall clock.

#include "journal/answer_journal.h"
#include "records/outcome.h"

#include <optional>

// What the elapsed time may fall behind the wall clock: the larger of a minute (the writer's
// lag, a start time kept to the second, a small step of the system clock) and 2 % of the span
// (a clock that is slewed runs at most 0.05 % off).
inline constexpr qint64 kClockSlackMs = 60'000;
inline constexpr int kClockSlackPercent = 2;

// Why the journaled elapsed time is not to be believed, for the operator to read; none when it is,
// or when nothing can be told: no limit (limitSeconds <= 0) or no wall clock at all (an older
// journal). One of the two times missing, or times out of their order by more than the slack (a
// wall clock set back that far looks the same), is not believed. An elapsed time at the limit
// gains nothing and is not questioned.
std::optional<Outcome> clockRefusal(const JournaledTest &test, qint32 limitSeconds);
