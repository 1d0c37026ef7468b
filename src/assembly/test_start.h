#pragma once
// Starting a test from a row of the eligibility list: the discipline record, the bank's
// template and candidates, and the draw.

#include "data/connection.h"
#include "journal/answer_journal.h"
#include "records/result.h"
#include "records/test_run.h"

#include <QRandomGenerator>

#include <optional>

enum class StartOutcome {
    NotStartable, // the row's status is not 0: nothing happened
    Started,      // the questions are drawn
    Empty,        // no template, another selection kind or targets of 0: an empty test
    Incomplete,   // the bank cannot meet the template: no questions
};

struct StartResult
{
    StartOutcome outcome = StartOutcome::NotStartable;
    DrawnTest test; // the discipline and, when Started, the questions in test order
};

// rows: the eligibility list; row: the focused one (-1 for none). Fails, for the student to read,
// when an integer field of the row is missing, its time limit is unsound or its template damaged;
// database errors end the start through the connection.
Result<StartResult> startTest(MainConnection &connection, const ResultSet &rows, int row);

// A generator for one draw, seeded afresh from the operating system.
QRandomGenerator drawGenerator();

// The same with a given generator, for tests.
Result<StartResult> startTest(MainConnection &connection, const ResultSet &rows, int row, QRandomGenerator &random);

// The draw alone, for the discipline's bank: its template, its candidates and the questions
// drawn. NotStartable is never returned.
Result<StartResult> drawFromBank(MainConnection &connection, DisciplineRecord discipline, QRandomGenerator &random);

enum class RestoreOutcome {
    NotStartable, // the row's status is not 0: nothing happened
    Restored,     // the test goes on
    Refused,      // the journaled test is not one the template could have drawn, or its clock fell behind
};

struct RestoredTest
{
    RestoreOutcome outcome = RestoreOutcome::NotStartable;
    DrawnTest test;                 // when Restored
    std::optional<Outcome> refusal; // when Refused: why, for the operator to read
};

// Puts a journaled test back together from the bank: the discipline record (and so the time
// limit) from the eligibility row, and the journaled questions (identifier and answer, in test
// order) with everything else read from the bank again. Refused unless the questions are a draw
// the discipline's template, as the database holds it now, could have made, and the journaled
// elapsed time kept up with the wall clock. A failure when the row or the template cannot be read.
Result<RestoredTest> restoreTest(MainConnection &connection, const ResultSet &rows, int row,
                                 const JournaledTest &journaled);

// The candidates of the bank's candidate query, in bank order.
std::vector<Candidate> loadCandidates(const ResultSet &q);
// The same straight from the bank's query.
Result<std::vector<Candidate>> loadCandidates(MainConnection &connection, const QString &uidBank);
