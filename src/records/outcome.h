#pragma once
// What the client reports to a person, as a value: a code, the data its words take, and the
// database driver's own line. The words themselves are src/texts' to give, so one value reads in
// the student's language and crosses a process boundary as it is: it holds no pointer and no text
// composed for a person.

#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace Outcomes {
Q_NAMESPACE

// Each library has a block of its own; a code keeps its number once given (a peer may hold it).
// The *First names mark where a block begins and are no outcome.
enum class Code : quint16 {
    // A text composed before the codes came; none is made any more once every producer has a code.
    Text = 0,

    // general
    UnexpectedFailure = 1, // args: what the program error said, if anything

    // data
    DataFirst = 100,

    // config
    ConfigFirst = 200,

    // student
    StudentFirst = 300,

    // assembly
    AssemblyFirst = 400,

    // results
    ResultsFirst = 500,

    // journal
    JournalFirst = 600,

    // exam
    ExamFirst = 700,
    ExamFinishEarly = 701,         // args: the questions unanswered
    ExamNoAttestation = 702,       // nobody signs in without a current attestation
    ExamStudentBusy = 703,         // another client of this workstation account has the student
    ExamResumeListUnread = 704,    // causes: why today's list could not be read
    ExamResumeNotToday = 705,      // args: the discipline
    ExamResumed = 706,             // args: the discipline, the seconds gone
    ExamResumedTimeUp = 707,       // args: the discipline
    ExamResumeSetAside = 708,      // args: the discipline
    ExamResultWaits = 709,         // a kept result of the discipline waits: no new test
    ExamNotSaved = 710,            // the save failed without words of its own
    ExamResultNowhere = 711,       // the journal would not keep a result the server did not take
    ExamJournalFailing = 712,      // the running test's copy cannot be written
    ExamPendingUnreadable = 713,   // the kept results cannot be read
    ExamPendingNotDropped = 714,   // a stored kept result cannot be taken off the list
    ExamPendingNotMarked = 715,    // a kept result cannot be marked as set aside
    ExamKeptResultRefused = 716,   // args: the discipline, the student; causes: the database's words
    ExamKeptResultOfOther = 717,   // args: the student, the IKS; causes: what became of the result
    ExamHistoryNotRefreshed = 718, // args: "stored" when the test's result was; causes: why
    ExamBankIncomplete = 719,      // the bank cannot meet the template
    ExamTemplateEmpty = 720,       // the template draws no question
    ExamNotConfirmed = 721,        // the sign-in did not pass its checks for the IKS given

    // update
    UpdateFirst = 800,

    // media
    MediaFirst = 900,
};
Q_ENUM_NS(Code)

} // namespace Outcomes

using OutcomeCode = Outcomes::Code;

struct Outcome
{
    Outcome() = default;
    Outcome(OutcomeCode c, QStringList a = {}, QString driver = {})
        : code(c), args(std::move(a)), driverLine(std::move(driver))
    {
    }
    // Transitional: a failure whose words were composed where it happened.
    Outcome(QString composed, bool unavailable = false) : serverUnavailable(unavailable), text(std::move(composed)) {}

    OutcomeCode code = OutcomeCode::Text;
    QStringList args;   // the data the words take, in the order the code's text names them
    QString driverLine; // the driver's "code: message", the login masked; empty when there is none
    // The database server did not answer in time, could not be reached, or the connection to it
    // broke: the same action may work a little later.
    bool serverUnavailable = false;
    std::vector<Outcome> causes; // what it rests on, each said after it
    QString text;                // OutcomeCode::Text's words

    bool operator==(const Outcome &) const = default;
};

// The words a person reads of outcome, in the current language: defined in src/texts, which alone
// turns outcomes into words.
QString describe(const Outcome &outcome);
