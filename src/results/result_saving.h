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
    Outcome message;                // why nothing was stored; the default one says nothing
    bool serverUnavailable = false; // Failed because the server did not answer or could not be reached
    // Then: what happened, that the result is kept to be stored by itself, and the driver's line.
    Outcome kept;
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

// What the student reads once the result is stored: the discipline, right answers or points out
// of the total with the percentage, the grade (said by the measures the college judges by, both
// when it names neither); timeUp says the time ran out first.
Outcome resultSummary(const PreparedResult &result, const SaveOutcome &saved, bool timeUp);

// What the student reads of a result refused as a second one of its discipline: it is not stored,
// and its answers wait for the operator (OutcomeCode::SecondResult says why, for the operator).
Outcome setAsideSummary(const QString &discipline);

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
