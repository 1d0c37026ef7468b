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
    IksMissing = 301,               // the sign-in's IKS row is empty
    StudentNotFound = 302,          // no student of that IKS and surname
    SpecialityPlanMissing = 303,    // no trajectory for the student's speciality: the card's rows say so
    CourseDisciplinesMissing = 304, // no disciplines for the student's course: the card's row says so
    SignInNotConfirmed = 305,       // "Продолжить" after a check that did not pass

    // assembly
    AssemblyFirst = 400,
    DisciplineFieldMissing = 401,   // args: the eligibility row's field
    TimeLimitWrong = 402,           // args: seconds a question (timer_vop), the template's questions (allvop)
    TopicListUnreadable = 403,      // the selection template's topic list is damaged
    TopicListEmpty = 404,           // ... holds no topic
    TopicValueMissing = 405,        // args: topic, attribute
    TopicValueNotInteger = 406,     // args: topic, attribute, its text
    TopicValueNegative = 407,       // args: topic, attribute, its value
    TopicQuotasShort = 408,         // args: points (1..4), the topics' quotas, the template's target
    BankTooSmall = 409,             // the bank cannot meet the template
    TemplateWithoutQuestions = 410, // the template draws nothing
    EligibilityFailed = 411,        // the list of today's disciplines did not come back whole
    StudentUnknown = 412,           // args: IKS
    StudentCannotSignIn = 413,
    DisciplineNotListed = 414, // not among the student's disciplines of the attestation
    DisciplineRefused = 415,   // args: the list's own status text for the discipline
    ResumeSetAside = 416,      // args: discipline; a journaled test waits for the operator
    // Why a journaled test is not resumed, for the operator to read.
    JournalWithoutQuestions = 417,
    NoCurrentTemplate = 418,
    TemplateMakesNoTest = 419,
    QuestionBeyondTest = 420,  // args: the question's number
    QuestionNotInBank = 421,   // args: the question's number
    QuestionRepeated = 422,    // args: the question's number
    QuestionBeyondQuota = 423, // args: the question's number
    TooFewQuestions = 424,     // args: the journal's questions, the least the template makes
    ClockTimeMissing = 425,
    ClockOutOfOrder = 426,
    ClockBehind = 427, // args: seconds by the journal, seconds by the computer's clock

    // results
    ResultsFirst = 500,
    ScaleValueNotNumber = 501,   // args: attribute, its text
    NotSavedScaleUnread = 502,   // causes: the database's failure
    NotSavedScaleValue = 503,    // args: attribute, its text
    NotSavedGradePoint = 504,    // args: the grade point's text
    NotSavedInsertRefused = 505, // causes: the database's failure
    NotSavedStoredUnread = 506,  // causes: the database's failure
    ScaleGradesNothing = 507,
    ResultAlreadyStored = 508,
    ResultKept = 509, // causes: the server's failure, whose next step it says instead
    // args: discipline, right answers in hundredths, questions, percent by questions, its grade,
    // points earned in hundredths, all points, percent by points, its grade, then "1" or "0" for:
    // the time ran out, an earlier try stored it, the questions' measure shown, the points' shown
    ResultSummary = 510,
    ResultSetAside = 511, // args: discipline; not stored, its answers kept for the operator
    SecondResult = 512,   // why such a result waits for the operator

    // journal
    JournalFirst = 600,
    JournalStudentBusy = 601,
    JournalUnreadableSetAside = 602,
    JournalFolderUnwritable = 603, // args: the folder
    JournalFolderUnreadable = 604, // args: the folder
    JournalFileUnreadable = 605,   // args: the file
    JournalFileDamaged = 606,      // args: the file
    JournalReadBroke = 607,        // args: the file, what the reading said
    JournalNotWritable = 608,      // args: the file
    JournalNoSetAsideTest = 609,   // args: the student, the bank
    JournalNoSetAsideResult = 610, // args: the student, the bank

    // exam
    ExamFirst = 700,

    // update
    UpdateFirst = 800,
    UpdateInfoFileIncomplete = 801,    // args: the file's name
    UpdateInfoFileOutsideFolder = 802, // args: the file's name
    UpdateInfoEmpty = 803,
    UpdateInstallRunsElsewhere = 804,
    UpdateNotAFileInTheWay = 805, // args: the file's name
    UpdateFolderUnwritable = 806,
    UpdateFileNotReplaced = 807,        // args: the file's name, the system's reason
    UpdateSecureConnectionFailed = 808, // args: server, the network library's words
    // args: server, why (refused, no-host, timeout, closed, network, proxy), the network library's words
    UpdateServerUnreachable = 809,
    UpdateFileMissingOnServer = 810, // args: address, the HTTP status line or the network library's words
    UpdateInformationNotGiven = 811, // args: address, the HTTP status line or the network library's words
    UpdateSignatureNotGiven = 812,   // args: address, the HTTP status line or the network library's words
    UpdateAddressNotHttps = 813,
    UpdateSignatureMissing = 814, // args: the signature's address
    UpdateNotSignedByCollege = 815,
    UpdateFileNotHttps = 816,         // args: the file's name
    UpdateDownloadBroke = 817,        // args: the file's name
    UpdateFileMismatch = 818,         // args: the file's name
    UpdateProgramUnchanged = 819,     // causes: what failed, said inside
    UpdateLeftToPackageManager = 820, // args: the package
    UpdateFolderNotWritable = 821,    // args: the folder
    UpdateStudentSignedIn = 822,
    UpdateNotConfigured = 823,
    UpdateNothingNew = 824,
    UpdateRejected = 825,     // causes: why, said inside
    UpdateNotInstalled = 826, // causes: why, said inside
    UpdateInstalledRestart = 827,
    UpdateOffBySettings = 828,      // args: what is wrong with the settings, in words
    UpdateBaseNotAccepted = 829,    // args: the release's base address, its login hidden
    UpdateBaseHasQuery = 830,       // args: the release's base address, its login hidden
    UpdateReleaseNotFlat = 831,     // args: the entry's path
    UpdateReleaseFileRefused = 832, // args: the file's path; causes: why, said inside
    UpdateReleaseCredentials = 833,
    UpdateReleaseSigningKey = 834,
    UpdateReleaseOperatorTool = 835,
    UpdateReleaseNotMade = 836,
    UpdateReleaseEmpty = 837,

    // media
    MediaFirst = 900,
    MediaPlayerUnavailable = 901,
    MediaFileNotOpened = 902, // args: the file's path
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
