#include "resume_check.h"

#include <algorithm>

std::optional<Outcome> clockRefusal(const JournaledTest &test, qint32 limitSeconds)
{
    if (limitSeconds <= 0 || (!test.runStarted.isValid() && !test.committed.isValid()))
        return std::nullopt;
    // This client writes both or, an older one, neither: one alone was taken out of the file.
    if (!test.runStarted.isValid() || !test.committed.isValid())
        return Outcome(OutcomeCode::ClockTimeMissing);
    // The times follow one another as the client wrote them; out of order they were edited, or the
    // clock was set back by more than the slack, which the operator sees too.
    const qint64 spanMs = test.runStarted.msecsTo(test.committed);
    if (spanMs < -kClockSlackMs || (test.started.isValid() && test.started.msecsTo(test.runStarted) < -kClockSlackMs))
        return Outcome(OutcomeCode::ClockOutOfOrder);
    if (spanMs < 0)
        return std::nullopt;
    const qint64 expectedMs = std::min(test.runStartElapsedMs + spanMs, qint64(limitSeconds) * 1000);
    const qint64 behindMs = expectedMs - test.elapsedMs;
    if (behindMs <= std::max(kClockSlackMs, spanMs * kClockSlackPercent / 100))
        return std::nullopt;
    return Outcome(OutcomeCode::ClockBehind,
                   {QString::number(test.elapsedMs / 1000), QString::number((test.runStartElapsedMs + spanMs) / 1000)});
}
