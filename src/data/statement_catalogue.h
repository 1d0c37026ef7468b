#pragma once
// The named statements of the client. Their text per dialect lives in sql/<dialect>/<name>.sql;
// every value reaches the database as a :name parameter.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

enum class Dialect { Sqlite, MsSql };

enum class Statement {
    CurrentAttestation,
    WorkProcess,
    StudentByIks,
    StudentTrajectory,
    CourseDisciplines,
    SemesterCourse,
    ResultsHistory,
    CurrentSemester,
    DisciplinesToday,
    SelectionTemplate,
    BankQuestions,
    QuestionDocument,
    MediaPart,
    GradingScale,
    InsertResult,
    StudentSurname,  // the operator's tool: a student without the surname typed
    DisciplineBanks, // the operator's tool: every bank of the current attestation
};

enum class ParamType { Text, Integer, Boolean, Float, Blob };

// Every member has an initializer, so that an entry names only what it sets.
struct ParamDef
{
    QString name = {};
    ParamType type = ParamType::Text;
    bool output = false;
    // An identifier: goes to SQL Server as NULL when empty, and never as text that is no GUID.
    bool guid = false;
};

struct StatementInfo
{
    Statement id = {};
    QString name = {};
    bool trim = false;         // trailing spaces of text values are removed
    bool command = false;      // writes; never repeated by itself
    bool operatorOnly = false; // the operator's tool's, never the client's
    std::vector<ParamDef> params = {};
    // Columns of identifiers, read in the one GUID form the client uses however they are stored.
    QStringList guidColumns = {};
    // A batch that reports its own failure in this output parameter (1) instead of raising.
    QString errorFlag = {};
};

const std::vector<StatementInfo> &statementCatalogue();
const StatementInfo &statementInfo(Statement statement);
std::optional<Statement> statementByName(QStringView name);
// The parameter of that name among defs, ignoring case; null when there is none.
const ParamDef *paramDef(const std::vector<ParamDef> &defs, QStringView name);
// The statement's text; the resource is compiled in, so it is always there.
QString statementText(Statement statement, Dialect dialect);
QString schemaText(Dialect dialect);
