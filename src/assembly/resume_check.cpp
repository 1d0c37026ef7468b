#include "resume_check.h"

#include <algorithm>

QString clockRefusal(const JournaledTest &test, qint32 limitSeconds)
{
    if (limitSeconds <= 0 || (!test.runStarted.isValid() && !test.committed.isValid()))
        return {};
    // This client writes both or, an older one, neither: one alone was taken out of the file.
    if (!test.runStarted.isValid() || !test.committed.isValid())
        return QStringLiteral("в журнале нет времени начала работы с тестом или его последней записи");
    // The times follow one another as the client wrote them; out of order they were edited, or the
    // clock was set back by more than the slack, which the operator sees too.
    const qint64 spanMs = test.runStarted.msecsTo(test.committed);
    if (spanMs < -kClockSlackMs || (test.started.isValid() && test.started.msecsTo(test.runStarted) < -kClockSlackMs))
        return QStringLiteral("время в журнале не сходится: последняя запись раньше начала работы с тестом");
    if (spanMs < 0)
        return {};
    const qint64 expectedMs = std::min(test.runStartElapsedMs + spanMs, qint64(limitSeconds) * 1000);
    const qint64 behindMs = expectedMs - test.elapsedMs;
    if (behindMs <= std::max(kClockSlackMs, spanMs * kClockSlackPercent / 100))
        return {};
    return QStringLiteral("по журналу прошло %1 с, а по часам компьютера за время работы программы с тестом — %2 с")
        .arg(test.elapsedMs / 1000)
        .arg((test.runStartElapsedMs + spanMs) / 1000);
}
