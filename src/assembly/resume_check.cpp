#include "resume_check.h"

#include <algorithm>

QString clockRefusal(const JournaledTest &test, qint32 limitSeconds)
{
    if (limitSeconds <= 0 || !test.runStarted.isValid() || !test.committed.isValid())
        return {};
    const qint64 spanMs = test.runStarted.msecsTo(test.committed);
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
