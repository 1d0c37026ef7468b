#pragma once
// Saving a finished test: scoring, grading and the one result row.

#include "grading_scale.h"
#include "records/session_state.h"
#include "data/connection.h"
#include "scoring.h"

#include <QLocale>

struct SaveOutcome
{
    // 1 saved; 2 a result of this discipline was saved already (nothing saved, the test is over);
    // -1 a percentage found no grade (nothing saved); 0 the save failed (nothing saved, message
    // says why). In every case but 1 and 2 the test table keeps every answer.
    int code = 0;
    QString message;
    Score score;   // for code 1: what was stored
    Grades grades;
};

// The few lines the student reads once the result is stored: the discipline, right answers or
// points out of the total with the percentage, the grade; timeUp says the time ran out first.
QString resultSummary(const SessionState &state, const SaveOutcome &saved, bool timeUp);

inline const QString kAlreadySavedMessage =
    QStringLiteral("Результат по этой дисциплине уже сохранён. Повторный результат не записан.");

// The message the student sees when the scale grades nothing.
inline const QString kScaleWrongMessage = QStringLiteral("Разбалловка задана неверно. Обратитесь к оператору.");

SaveOutcome saveResult(SessionState &state, MainConnection &connection,
                              const QLocale &locale = QLocale::system());
