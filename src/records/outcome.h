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
    // Words a caller composed itself (the operator's tool says its own next steps so); no library
    // below the windows makes one.
    Text = 0,

    // general
    UnexpectedFailure = 1, // args: what the program error said, if anything

    // data
    DataFirst = 100,
    // What became of a statement or a login, each with the driver's line (or DriverReport) last.
    ServerNoAnswer = 101,    // args: the deadline in seconds, "0" when unknown; causes: next step, ...
    ServerUnreachable = 102, // causes: next step, ...
    TryLater = 103,          // the next step when the caller has none of its own
    LoginRefused = 104,      // the server turned the credentials file's login down
    DatabaseMissing = 105,   // args: the database's name
    DatabaseFileMissing = 106,
    DatabaseFileClosed = 107,     // this account may not read or write the embedded database's file
    DatabaseFailed = 108,         // nothing more to say than where and the driver's line
    ConnectionSettings = 109,     // args: server, port, database
    EmbeddedDatabaseAt = 110,     // args: the file
    DriverReport = 111,           // args: the error code; causes: what the client says in its place of the message
    JobFailed = 112,              // args: what the program error said
    CredentialsFileMissing = 113, // args: the file
    CredentialsFileDamaged = 114, // args: the file
    CredentialsFileClosed = 115,  // args: the file, its readers' group; driver line: the system's
    CredentialValueEmpty = 116,   // args: the attribute
    CredentialValueControl = 117, // args: the attribute
    CredentialValueOutsideCodePage = 118, // args: the attribute
    CredentialsFileNotCreated = 119,      // args: the file, the system's reason
    CredentialsFileNotGiven = 120,        // args: the file, the group, the system's reason
    CredentialsFileNotWritten = 121,      // args: the file, the system's reason
    CredentialsFileExposed = 122,         // args: the file, the group, the file as a shell word
    ConnectionValueUnsafe = 123,          // a value FreeTDS cannot carry intact
    OdbcNotStarted = 124,
    OdbcDriverSilent = 125,  // the driver failed and said nothing
    ValueNotGuid = 126,      // args: the parameter, its value
    EngineCannotOpen = 127,  // args: the file
    EngineNotDatabase = 128, // args: the file
    EngineBusy = 129,        // args: the file
    EngineReadOnly = 130,    // args: the file
    EngineCorrupt = 131,     // args: the file

    // config
    ConfigFirst = 200,
    // The settings file's problems; a line's problem has the line first and what is used instead.
    UpdateUrlNotAddress = 201, // args: the address, its login hidden
    UpdateUrlWithLogin = 202,
    UpdateUrlNotHttps = 203, // args: the address, its login hidden
    DriverNameBad = 204,
    CompanyNameBad = 205,
    TrustNotYesNo = 206, // args: the value
    PublicKeyBad = 207,
    LineProblem = 208,            // args: the line; causes: the problem (updates turn off)
    LineProblemBuildValue = 209,  // args: the line; causes: the problem
    LineProblemCertChecked = 210, // args: the line; causes: the problem
    UnknownKey = 211,             // args: the line, the key, the section
    KeyRepeated = 212,            // args: the line, the key, the line that set it first
    SettingsFileNotUsed = 213,    // args: the file; causes: why
    SettingsFileUnused = 214,     // args: the file (why updates are off)
    SettingsFileHidden = 215,     // args: the file, its mode
    SettingsFileHasErrors = 216,  // args: the file (why updates are off)
    FolderUnchecked = 217,        // args: the folder, the system's reason
    FolderWritable = 218,         // args: the folder, its owner, its mode
    SettingsFileIsLink = 219,
    SystemReason = 220, // args: the system's own words
    SettingsFileNotRegular = 221,
    SettingsFileWritable = 222, // args: its owner, its mode
    SettingsFileTooLarge = 223, // args: the limit in KiB
    SettingsFileChanged = 224,
    SettingsFileNotUtf8 = 225,
    BadSectionHeader = 226,  // args: the line
    NotKeyValue = 227,       // args: the line
    KeyOutsideSection = 228, // args: the line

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
    ResultKeptNext = 513, // what becomes of a result kept until the server answers: a failure's next step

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
    JournalChangeBroke = 611,      // args: the file, what the writing said
    JournalSuperseded = 612,       // why a waiting result went to the operator

    // exam
    ExamFirst = 700,
    ExamFinishEarly = 701,         // args: the questions unanswered
    ExamNoAttestation = 702,       // nobody signs in without a current attestation
    ExamResumeListUnread = 704,    // causes: why today's list could not be read
    ExamResumeNotToday = 705,      // args: the discipline
    ExamResumed = 706,             // args: the discipline, the seconds gone
    ExamResumedTimeUp = 707,       // args: the discipline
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
    ExamPartsFolderUnusable = 719, // args: the folder the question's files are written to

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

    // room
    RoomFirst = 1000,
    RoomSettingMissing = 1001,         // args: the file, the key of its [room] section
    RoomSettingBad = 1002,             // args: the file, the key, its value
    RoomPasswordFileUnreadable = 1003, // args: the file, the system's reason
    RoomPasswordFileExposed = 1004,    // args: the file, its mode (octal)
    RoomPasswordFileNotOwned = 1005,   // args: the file, its owner's uid, this account's uid
    RoomPasswordFileNotRegular = 1006, // args: the file
    RoomPasswordFileEmpty = 1007,      // args: the file
    RoomBrokerRefused = 1008,          // args: the broker, the broker's reason
    RoomCommandNotUnderstood = 1009,   // args: what is wrong with it
    RoomCommandUnknown = 1010,         // args: the command's kind
    RoomExtraTimeMinutes = 1011,       // args: the minutes given
    RoomExtraTimeCause = 1012,         // args: the cause given
    RoomTestUnknown = 1013,            // args: the test, the IKS named
    RoomMessageTooLong = 1014,         // args: its length, the limit
    RoomResumeNotWaiting = 1015,       // args: the IKS
    RoomExtraTimeGiven = 1016,         // args: the minutes, the cause
    RoomResumeApproved = 1017,         // args: the IKS
    RoomMessageShown = 1018,
    RoomCommandRepeated = 1019,   // causes: what was answered the first time
    RoomCaFileUnreadable = 1020,  // args: the file
    RoomBrokerUnreachable = 1021, // args: the broker, the library's words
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
    // Words composed by the caller (OutcomeCode::Text).
    explicit Outcome(QString composed, bool unavailable = false)
        : serverUnavailable(unavailable), text(std::move(composed))
    {
    }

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
// turns outcomes into words. A text that sends the student to the operator carries its Russian
// beneath, for the invigilator, when the current language is another.
QString describe(const Outcome &outcome);
// The same words in Russian alone: what the log keeps.
QString describeInRussian(const Outcome &outcome);
