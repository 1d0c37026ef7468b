#pragma once
// What the student reads of the time: the seconds left as minutes and seconds, when the end is
// near, and the early-finish question with the questions still unanswered.

#include <QString>

// "осталось 12:05"; empty without a limit.
QString remainingText(int elapsedSeconds, int limitSeconds);
// The last minute, or the last tenth of the time when that is shorter.
bool timeRunningOut(int elapsedSeconds, int limitSeconds);
// "Завершить тест досрочно." and, when some are unanswered, a line saying how many.
QString earlyFinishQuestion(int unanswered);
