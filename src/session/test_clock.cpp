#include "test_clock.h"

#include <algorithm>

QString remainingText(int elapsedSeconds, int limitSeconds)
{
    if (limitSeconds <= 0)
        return {};
    const int left = std::max(0, limitSeconds - elapsedSeconds);
    return QStringLiteral("осталось %1:%2").arg(left / 60).arg(left % 60, 2, 10, QLatin1Char('0'));
}

bool timeRunningOut(int elapsedSeconds, int limitSeconds)
{
    if (limitSeconds <= 0)
        return false;
    // The last tenth of the limit, rounded up, but at most a minute: a 45-second limit warns from
    // 5 seconds left.
    const int warning = std::min(60, (limitSeconds + 9) / 10);
    return limitSeconds - elapsedSeconds <= warning;
}

QString earlyFinishQuestion(int unanswered)
{
    const QString question = QStringLiteral("Завершить тест досрочно.");
    if (unanswered <= 0)
        return question;
    return question + QStringLiteral("\nБез ответа осталось вопросов: %1.").arg(unanswered);
}
