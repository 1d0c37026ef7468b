#pragma once
// Saving a finished test: scoring, grading and the one result row.

#include "grading_scale.h"
#include "records/test_run.h"
#include "data/connection.h"
#include "scoring.h"

#include <QLocale>

// What became of a save. Unless the row is there (Stored, AlreadyStored) the test keeps every
// answer and may be saved again.
enum class SaveStatus {
    Stored,
    AlreadyStored, // a result of this discipline was stored before: nothing written, the test is over
    StoredBefore,  // the result's own row, written by an earlier try whose reply never came
    ScaleWrong,    // a percentage found no grade: nothing written
    Failed,        // nothing written; the message says why
};

struct SaveOutcome
{
    SaveStatus status = SaveStatus::Failed;
    bool ended() const { return status != SaveStatus::ScaleWrong && status != SaveStatus::Failed; }
    QString message;
    bool serverUnavailable = false; // Failed because the server did not answer or could not be reached
    // Then: what happened, that the result is kept to be stored by itself, and the driver's line.
    QString keptMessage;
    Score score; // when Stored or StoredBefore: what was stored
    Grades grades;
};

// A finished test scored, ready for its one result row: made from the test on the window's
// thread, graded and stored on the database worker, and kept as it is while it waits for a server.
struct PreparedResult
{
    Params insert; // every column but the grades
    Score score;
    QString discipline; // its Russian name, for the summary
    bool countByPoints = false, countByQuestions = false;
};
PreparedResult prepareResult(const TestRun &test);

// The few lines the student reads once the result is stored: the discipline, right answers or
// points out of the total with the percentage, the grade; timeUp says the time ran out first.
QString resultSummary(const PreparedResult &result, const SaveOutcome &saved, bool timeUp);

inline const QString kAlreadySavedMessage =
    QStringLiteral("Результат по этой дисциплине уже сохранён. Повторный результат не записан.");
// A result's row came in by an earlier try whose reply was lost.
inline const QString kStoredBeforeLine =
    QStringLiteral("Запись результата дошла до базы данных при прошлой попытке, хотя сервер не успел ответить.");
// Why a result refused as a second one of its discipline waits for the operator, for them to read.
inline const QString kSecondResultReason =
    QStringLiteral("в базе данных уже есть другой результат студента по этой дисциплине");
// What the student reads of such a result: it is not stored, and its answers wait for the operator.
QString setAsideSummary(const QString &discipline);

// What happens to a result the server could not take: it is final and waits on this computer.
inline const QString kResultKeptNext =
    QStringLiteral("Ваши ответы приняты и больше не изменятся: результат сохранён на этом компьютере и будет записан "
                   "в базу данных автоматически, как только сервер ответит. Можно закрыть программу: при следующем "
                   "запуске результат будет записан.");

// The message the student sees when the scale grades nothing.
inline const QString kScaleWrongMessage = QStringLiteral("Разбалловка задана неверно. Обратитесь к оператору.");

// Grades the result by the scale as it stands and writes the one result row.
SaveOutcome storeResult(MainConnection &connection, const PreparedResult &result,
                        const QLocale &locale = QLocale::system());
// The same for a student's finished test, saved from the window or kept on this workstation.
// Refused as a second one, it is told apart from its own row that an earlier try wrote
// (StoredBefore) by the row's detail document and score; any other row leaves it AlreadyStored,
// to be set aside for the operator.
SaveOutcome storeFinalResult(MainConnection &connection, const PreparedResult &result);
// Scores the test's questions, grades them and writes the one result row.
inline SaveOutcome saveResult(const TestRun &test, MainConnection &connection,
                              const QLocale &locale = QLocale::system())
{
    return storeResult(connection, prepareResult(test), locale);
}
