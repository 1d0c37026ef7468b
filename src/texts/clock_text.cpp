#include "clock_text.h"

#include "outcome_text.h"

#include <algorithm>

QString texts::timeRemaining(int elapsedSeconds, int limitSeconds)
{
    if (limitSeconds <= 0)
        return {};
    // In 64 bits: the largest limit less a negative elapsed time would not fit.
    const qint64 left = std::max<qint64>(0, qint64(limitSeconds) - elapsedSeconds);
    return QUIZ_TEXT("clock", "осталось %1:%2").arg(left / 60).arg(left % 60, 2, 10, QLatin1Char('0'));
}
