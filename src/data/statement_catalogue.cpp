#include "statement_catalogue.h"

#include "names.h"

#include <QFile>

#include <map>
#include <stdexcept>

namespace {

// The type is left at its default, ParamType::Text, and the guid flag at false.
ParamDef text(const char *name)
{
    return {.name = QString::fromLatin1(name)};
}
// An identifier stays ParamType::Text; only the flag sets it apart. Describing one with text()
// instead would lose the NULL-when-empty handling that the flag asks for.
ParamDef guid(const char *name)
{
    return {.name = QString::fromLatin1(name), .guid = true};
}
ParamDef integer(const char *name)
{
    return {.name = QString::fromLatin1(name), .type = ParamType::Integer};
}
ParamDef real(const char *name)
{
    return {.name = QString::fromLatin1(name), .type = ParamType::Float};
}
ParamDef boolean(const char *name)
{
    return {.name = QString::fromLatin1(name), .type = ParamType::Boolean};
}
ParamDef blob(const char *name)
{
    return {.name = QString::fromLatin1(name), .type = ParamType::Blob};
}

// Keeps the order given and does not drop duplicates.
QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *name : list)
        out << QString::fromLatin1(name);
    return out;
}

// The columns of the results table, four a line.
// clang-format off
std::vector<ParamDef> insertParams()
{
    // Each name has to match its :name placeholder in the insert-result texts. Lookup through
    // paramDef() ignores case, so two entries must differ by more than case. The kind matters as
    // well as the name: uid_ columns are guid() and their id_ counterparts integer(), and swapping
    // a pair would send the value under the wrong type.
    return {guid("uid_stud"),         integer("id_special"),    guid("uid_special"),     guid("uid_srok"),
            integer("id_srok"),       guid("uid_form_obuch"),   integer("id_form_obuch"), guid("uid_otdel"),
            integer("id_otdel"),      guid("uid_kaf"),          integer("id_kaf"),       integer("id_semestrnumber"),
            guid("uid_semestr"),      integer("id_otdelenie"),  guid("uid_otdelenie"),   guid("uid_bank"),
            integer("id_bank"),       guid("uid_traj"),         integer("id_traj"),      guid("uid_dis"),
            integer("id_disciplina"), guid("uid_tip_atest"),    integer("id_tip_atest"), integer("kv"),
            real("kp"),               integer("sb"),            real("nb"),              real("procentvop"),
            real("procentball"),      text("ocenkav"),          text("ocenkab"),         blob("oDetailres"),
            boolean("is_deleted"),    real("KGPAB"),            real("kGPAV"),           guid("uid_lang"),
            integer("id_lang")};
}
// clang-format on

std::vector<StatementInfo> build()
{
    using S = Statement;
    return {
        {.id = S::CurrentAttestation,
         .name = QStringLiteral("current-attestation"),
         .trim = true,
         .guidColumns = names({"uid_tip_atest"})},
        {.id = S::WorkProcess, .name = QStringLiteral("work-process"), .trim = true},
        {.id = S::StudentByIks,
         .name = QStringLiteral("student-by-iks"),
         .trim = true,
         .params = {text("iks"), text("fam_ru")},
         .guidColumns =
             names({"uid_stud", "uid_special", "uid_otdelenie", "uid_srok", "uid_semestr", "uid_form_obuch"})},
        {.id = S::StudentTrajectory,
         .name = QStringLiteral("student-trajectory"),
         .params = {guid("uid_special"), guid("uid_otdelenie"), guid("uid_form_obuch"), guid("uid_srok")},
         .guidColumns = names({"uid_traj", "uid_special", "uid_otdelenie", "uid_otdel", "uid_srok", "uid_form_obuch"})},
        {.id = S::CourseDisciplines,
         .name = QStringLiteral("course-disciplines"),
         .trim = true,
         .params = {guid("uid_traj"), guid("uid_semestr_kurs")},
         .guidColumns = names({"uid_trajdis", "uid_traj", "uid_bank"})},
        {.id = S::SemesterCourse,
         .name = QStringLiteral("semester-course"),
         .trim = true,
         .params = {guid("uid_semestr_kurs")},
         .guidColumns = names({"uid_semestr"})},
        {.id = S::ResultsHistory,
         .name = QStringLiteral("results-history"),
         .trim = true,
         .params = {guid("uid_stud"), guid("uid_semestr"), guid("uid_tip_atest")},
         .guidColumns = names({"uid_stud", "uid_res", "uid_dis", "uid_lang"})},
        {.id = S::CurrentSemester,
         .name = QStringLiteral("current-semester"),
         .trim = true,
         .params = {integer("num_kurs")},
         .guidColumns = names({"uid_semestr"})},
        {.id = S::DisciplinesToday,
         .name = QStringLiteral("disciplines-today"),
         .trim = true,
         .params = {text("IKS"), boolean("lcheck_control_date"), integer("num_kurs"), guid("uid_traj"),
                    guid("uid_stud")},
         .guidColumns = names({"uid_dis", "uid_bank", "uid_otdelenie", "uid_tip_atest", "uid_semestr", "uid_viborka",
                               "uid_trajdis", "uid_lang", "uid_kaf"}),
         .errorFlag = QStringLiteral("nerror")},
        {.id = S::SelectionTemplate,
         .name = QStringLiteral("selection-template"),
         .trim = true,
         .params = {guid("uid_bank")},
         .guidColumns = names({"uid_viborka", "uid_bank", "uid_vib"})},
        {.id = S::BankQuestions,
         .name = QStringLiteral("bank-questions"),
         .trim = true,
         .params = {guid("uid_bank")},
         .guidColumns = names({"uid_vop"})},
        {.id = S::QuestionDocument,
         .name = QStringLiteral("question-document"),
         .trim = true,
         .params = {guid("uid_bank"), guid("uid_vop")}},
        {.id = S::MediaPart,
         .name = QStringLiteral("media-part"),
         .trim = true,
         .params = {guid("uid_bank"), text("mediafilename")}},
        {.id = S::GradingScale,
         .name = QStringLiteral("grading-scale"),
         .trim = true,
         .guidColumns = names({"uid_razball"})},
        {.id = S::InsertResult, .name = QStringLiteral("insert-result"), .command = true, .params = insertParams()},
        {.id = S::StudentSurname,
         .name = QStringLiteral("student-surname"),
         .trim = true,
         .operatorOnly = true,
         .params = {text("iks")}},
        {.id = S::DisciplineBanks,
         .name = QStringLiteral("discipline-banks"),
         .trim = true,
         .operatorOnly = true,
         .guidColumns = names({"uid_dis", "uid_bank"})},
    };
}

// Throws when the resource cannot be opened, since that is a mistake in the build and not a
// condition to recover from at run time. A resource that opens but is empty gives an empty string
// and no error.
QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::logic_error("missing statement resource " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

// The trailing slash is part of the result, as callers append the file name directly. Whatever is
// not Sqlite falls to the mssql folder, so a third dialect would need its own branch here.
QString dialectFolder(Dialect dialect)
{
    return dialect == Dialect::Sqlite ? QStringLiteral(":/sql/sqlite/") : QStringLiteral(":/sql/mssql/");
}

} // namespace

// Built on the first call and kept until the program ends, so references to its entries may be
// held. Initialization of a local static is thread-safe, and it also spares other static objects
// any dependence on initialization order.
const std::vector<StatementInfo> &statementCatalogue()
{
    static const std::vector<StatementInfo> catalogue = build();
    return catalogue;
}

const StatementInfo &statementInfo(Statement statement)
{
    // Relies on the entry order kept in build(). A value beyond the table throws
    // std::out_of_range; a misplaced entry is not noticed.
    return statementCatalogue().at(std::size_t(statement));
}

std::optional<Statement> statementByName(QStringView name)
{
    const auto &catalogue = statementCatalogue();
    const auto it = findNamed(catalogue, name, &StatementInfo::name);
    // An unknown name gives nullopt, so a name typed by a user can be tested without catching an
    // exception.
    return it == catalogue.end() ? std::nullopt : std::optional<Statement>(it->id);
}

// The pointer leads into defs itself: it is valid only while that vector lives and is not changed,
// so do not pass a temporary and keep the result.
const ParamDef *paramDef(const std::vector<ParamDef> &defs, QStringView name)
{
    const auto it = findNamed(defs, name, &ParamDef::name);
    return it == defs.end() ? nullptr : &*it;
}

QString statementText(Statement statement, Dialect dialect)
{
    // Read once: the texts are compiled in and never change.
    static const auto texts = [] {
        // Keyed by statement and dialect together. For CurrentAttestation under Sqlite the path
        // becomes :/sql/sqlite/current-attestation.sql. Both dialects are loaded whichever is
        // asked for, so one missing file makes the first call throw even for a different
        // statement. The static then stays uninitialized, and the next call tries the loading
        // again.
        std::map<std::pair<Statement, Dialect>, QString> all;
        for (const auto &info : statementCatalogue())
            for (Dialect d : {Dialect::Sqlite, Dialect::MsSql})
                all[{info.id, d}] = readResource(dialectFolder(d) + info.name + QStringLiteral(".sql"));
        return all;
    }();
    // Returned by value, but QString shares its data, so the text itself is not copied.
    return texts.at({statement, dialect});
}

// Unlike the statement texts this is read anew on each call. It is not in the catalogue, so a
// missing schema.sql shows only when this function is called.
QString schemaText(Dialect dialect)
{
    return readResource(dialectFolder(dialect) + QStringLiteral("schema.sql"));
}
