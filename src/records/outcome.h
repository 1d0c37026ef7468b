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

    // assembly
    AssemblyFirst = 400,

    // results
    ResultsFirst = 500,

    // journal
    JournalFirst = 600,

    // exam
    ExamFirst = 700,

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
