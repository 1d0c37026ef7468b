#pragma once
// What the exam engine hands out: plain values that could cross a process boundary as they
// are (no pointer, no callback, no QObject, no text composed for a person).

#include "records/outcome.h"
#include "records/test_question.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Where the engine stands. A test that ends goes back to SignedIn (or, in the exam session, to
// Disconnected); a save that failed goes back to InTest with every answer.
enum class ExamState {
    Disconnected,
    Connecting,
    Connected, // the server answered: a student may sign in
    SignedIn,  // choosing a discipline
    InTest,
    Saving,
};

// How a test ended.
enum class ExamEnd {
    Stored,   // the result row is in the database
    SetAside, // the database holds another result of the discipline: kept for the operator
    Kept,     // the server could not be reached: kept on this workstation, stored by itself later
};

// What the engine asks the student before it goes on; the answer comes back as a call.
enum class ExamConfirm {
    FinishEarly,     // finishConfirmed()
    CloseDuringTest, // closeConfirmed()
};

// A question of the running test as the window may know it: never its key or points.
struct ExamQuestion
{
    int position = 0; // from 1
    int number = 0;   // the bank's own
    QString id;       // the bank's identifier, to tell documents apart
    QString topic;
    QuestionKind kind{};
    QString answer;            // so far
    bool documentHere = false; // the question's document arrived, or it has none

    bool operator==(const ExamQuestion &) const = default;
};

// The test's time as the window shows it, in seconds.
struct ExamClock
{
    int elapsed = 0;
    int limit = 0;        // 0: no limit
    bool late = false;    // the end is near: the timer shows so
    bool ticking = false; // counting (it waits for the first question's document, and stops at the limit)
    bool frozen = false;  // the time is up: answers no longer change
    bool timed = false;   // the discipline counts time at all

    bool operator==(const ExamClock &) const = default;
};

// A media or document part of the running test's bank, as its zone named it.
struct ExamPart
{
    QString uidBank;
    QString zoneName;
    std::optional<Outcome> failure; // it could not be read: the driver's line
    bool found = false;             // the bank holds it
    QString name;                   // the name the bank holds it under
    QByteArray data;
};
