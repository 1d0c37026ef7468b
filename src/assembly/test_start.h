#pragma once
// Starting a test from a row of the eligibility list: the discipline record, the bank's
// template and candidates, and the draw into the test table.

#include "records/session_state.h"
#include "data/connection.h"

#include <QRandomGenerator>

enum class StartOutcome {
    NotStartable, // the row's status is not 0: nothing happened
    Started,      // the test table holds the drawn questions, its first row current
    Empty,        // no template, another selection kind or targets of 0: an empty test
    Incomplete,   // the bank cannot meet the template: the test table is emptied again
};

// rows: the eligibility list; row: the focused one (-1 for none). Throws std::runtime_error
// with a message for the student when an integer field of the row is missing or the topic
// quotas are not numbers; database errors end the start through the connection.
StartOutcome startTest(SessionState &state, MainConnection &connection, const ResultSet &rows, int row);

// A generator for one draw, seeded afresh from the operating system.
QRandomGenerator drawGenerator();

// The same with a given generator, for tests.
StartOutcome startTest(SessionState &state, MainConnection &connection, const ResultSet &rows, int row,
                       QRandomGenerator &random);

// The draw alone, for the bank in state.discipline.uid_bank: its template, its candidates and
// the questions drawn into the test table. NotStartable is never returned.
StartOutcome drawFromBank(SessionState &state, MainConnection &connection, QRandomGenerator &random);

// Puts a test back together from the bank: the discipline record from the eligibility row, and
// the questions journaled (identifier and answer, in test order) with everything else read from
// the bank again. False, with the test table emptied, when the row may not be started or a
// question is no longer in the bank.
bool restoreTest(SessionState &state, MainConnection &connection, const ResultSet &rows, int row,
                 const std::vector<TestQuestionRow> &journaled);

// A drawn candidate as a test row numbered rowid.
TestQuestionRow testRowOf(const CandidateRow &candidate, int rowid);

// Fills the candidate table from the bank's candidate query, emptying it first.
void loadCandidates(CandidateTable &candidates, const ResultSet &q);
// The same straight from the bank's query.
void loadCandidates(CandidateTable &candidates, MainConnection &connection, const QString &uidBank);
