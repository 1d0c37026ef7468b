#pragma once
// Starting a test from a row of the eligibility list: the discipline record, the bank's
// template and candidates, and the draw.

#include "data/connection.h"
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

// rows: the eligibility list; row: the focused one (-1 for none). Fails with the message for the
// student when an integer field of the row is missing or the topic quotas are not numbers;
// database errors end the start through the connection.
Result<StartResult> startTest(MainConnection &connection, const ResultSet &rows, int row);

// A generator for one draw, seeded afresh from the operating system.
QRandomGenerator drawGenerator();

// The same with a given generator, for tests.
Result<StartResult> startTest(MainConnection &connection, const ResultSet &rows, int row, QRandomGenerator &random);

// The draw alone, for the discipline's bank: its template, its candidates and the questions
// drawn. NotStartable is never returned.
Result<StartResult> drawFromBank(MainConnection &connection, DisciplineRecord discipline, QRandomGenerator &random);

// Puts a test back together from the bank: the discipline record from the eligibility row, and
// the questions journaled (identifier and answer, in test order) with everything else read from
// the bank again. Nothing when the row may not be started or a question is no longer in the bank;
// a failure when the row cannot be read.
Result<std::optional<DrawnTest>> restoreTest(MainConnection &connection, const ResultSet &rows, int row,
                                             const std::vector<TestQuestion> &journaled);

// The candidates of the bank's candidate query, in bank order.
std::vector<Candidate> loadCandidates(const ResultSet &q);
// The same straight from the bank's query.
Result<std::vector<Candidate>> loadCandidates(MainConnection &connection, const QString &uidBank);
