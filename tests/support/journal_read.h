#pragma once
// The journal as the operator's tool reads it, for the tests that look at what a run left there.

#include "journal/answer_journal.h"

#include <QString>

// folder's journal; empty, with the words the operator reads in problem, when it cannot be read.
inline JournalContents readJournal(const QString &folder, QString &problem)
{
    const Result<JournalContents> read = AnswerJournal::readAll(folder);
    problem = read ? QString() : describe(read.failure());
    return read ? *read : JournalContents();
}

// What the student is told of the journal on opening it; empty when all is well.
inline QString toldOf(const AnswerJournal &journal)
{
    return journal.problem() ? describe(*journal.problem()) : QString();
}
