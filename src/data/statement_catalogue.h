#pragma once
// The named statements of the client. Their text per dialect lives in sql/<dialect>/<name>.sql;
// every value reaches the database as a :name parameter.

#include <QString>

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

struct ParamDef
{
    QString name;
    ParamType type = ParamType::Text;
    bool output = false;
};

struct StatementInfo
{
    Statement id;
    QString name;
    bool trim = false;        // trailing spaces of text values are removed
    bool recordCount = false; // the row count is known at once (always so here: rows are fetched whole)
    bool command = false;     // writes; never repeated by itself
    std::vector<ParamDef> params;
    // A batch that reports its own failure in this output parameter (1) instead of raising.
    QString errorFlag;
    QString description; // one line: what the statement reads or writes
};

const std::vector<StatementInfo> &statementCatalogue();
const StatementInfo &statementInfo(Statement statement);
std::optional<Statement> statementByName(QStringView name);
// The statement's text; the resource is compiled in, so it is always there.
QString statementText(Statement statement, Dialect dialect);
QString schemaText(Dialect dialect);
