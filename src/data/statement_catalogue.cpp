#include "statement_catalogue.h"

#include <QFile>

#include <map>
#include <stdexcept>

namespace {

ParamDef text(const char *name)
{
    return {QString::fromLatin1(name), ParamType::Text, false};
}
ParamDef integer(const char *name)
{
    return {QString::fromLatin1(name), ParamType::Integer, false};
}
ParamDef real(const char *name)
{
    return {QString::fromLatin1(name), ParamType::Float, false};
}

std::vector<ParamDef> insertParams()
{
    return {text("uid_stud"),        integer("id_special"),  text("uid_special"),   text("uid_srok"),
            integer("id_srok"),      text("uid_form_obuch"), integer("id_form_obuch"), text("uid_otdel"),
            integer("id_otdel"),     text("uid_kaf"),        integer("id_kaf"),     integer("id_semestrnumber"),
            text("uid_semestr"),     integer("id_otdelenie"), text("uid_otdelenie"), text("uid_bank"),
            integer("id_bank"),      text("uid_traj"),       integer("id_traj"),    text("uid_dis"),
            integer("id_disciplina"), text("uid_tip_atest"), integer("id_tip_atest"), integer("kv"),
            real("kp"),              integer("sb"),          real("nb"),            real("procentvop"),
            real("procentball"),     text("ocenkav"),        text("ocenkab"),
            {QStringLiteral("oDetailres"), ParamType::Blob, false},
            {QStringLiteral("is_deleted"), ParamType::Boolean, false},
            real("KGPAB"),           real("kGPAV"),          text("uid_lang"),      integer("id_lang")};
}

std::vector<StatementInfo> build()
{
    using S = Statement;
    return {
        {S::CurrentAttestation, QStringLiteral("current-attestation"), true, true, false, {}, {},
         QStringLiteral("the current attestation type")},
        {S::WorkProcess, QStringLiteral("work-process"), true, true, false, {}, {},
         QStringLiteral("the counting settings: by points, by questions, seconds per question, control dates")},
        {S::StudentByIks, QStringLiteral("student-by-iks"), true, true, false,
         {text("iks"), text("fam_ru")}, {},
         QStringLiteral("the student with this IKS and Russian surname, with full names")},
        {S::StudentTrajectory, QStringLiteral("student-trajectory"), false, false, false,
         {text("uid_special"), text("uid_otdelenie"), text("uid_form_obuch"), text("uid_srok")}, {},
         QStringLiteral("the trajectory of a speciality, department, study form and period")},
        {S::CourseDisciplines, QStringLiteral("course-disciplines"), true, false, false,
         {text("uid_traj"), text("uid_semestr_kurs")}, {},
         QStringLiteral("whether the trajectory has disciplines in this semester and course")},
        {S::SemesterCourse, QStringLiteral("semester-course"), true, false, false,
         {text("uid_semestr_kurs")}, {},
         QStringLiteral("the course number of a semester-and-course row")},
        {S::ResultsHistory, QStringLiteral("results-history"), true, false, false,
         {text("uid_stud"), text("uid_semestr"), text("uid_tip_atest")}, {},
         QStringLiteral("the student's saved results of the current semester and attestation")},
        {S::CurrentSemester, QStringLiteral("current-semester"), true, true, false,
         {integer("num_kurs")}, {},
         QStringLiteral("the current semester of a course")},
        {S::DisciplinesToday, QStringLiteral("disciplines-today"), true, false, false,
         {text("IKS"), {QStringLiteral("lcheck_control_date"), ParamType::Boolean, false}, integer("num_kurs"),
          text("uid_traj"), text("uid_stud")},
         QStringLiteral("nerror"),
         QStringLiteral("the trajectory's disciplines with whether each may be taken today")},
        {S::SelectionTemplate, QStringLiteral("selection-template"), true, false, false, {text("uid_bank")}, {},
         QStringLiteral("the bank's current selection template: kind, question count, quotas")},
        {S::BankQuestions, QStringLiteral("bank-questions"), true, true, false,
         {text("uid_bank")}, {},
         QStringLiteral("the bank's candidate questions, without their documents")},
        {S::QuestionDocument, QStringLiteral("question-document"), true, true, false,
         {text("uid_bank"), text("uid_vop")}, {},
         QStringLiteral("one question's PDF document")},
        {S::MediaPart, QStringLiteral("media-part"), true, true, false,
         {text("uid_bank"), text("mediafilename")}, {},
         QStringLiteral("one media or document part of a bank, by file name")},
        {S::GradingScale, QStringLiteral("grading-scale"), true, true, false, {}, {},
         QStringLiteral("the default grading scale document")},
        {S::InsertResult, QStringLiteral("insert-result"), false, false, true, insertParams(),
         {},
         QStringLiteral("stores a finished test (refused by the tool)")},
        {S::StudentSurname, QStringLiteral("student-surname"), true, true, false, {text("iks")}, {},
         QStringLiteral("a student's surname by the personal number (the tool's draw)")},
        {S::DisciplineBanks, QStringLiteral("discipline-banks"), true, true, false, {}, {},
         QStringLiteral("every bank of the current attestation and semesters, with its discipline")},
    };
}

QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::logic_error("missing statement resource " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

QString dialectFolder(Dialect dialect)
{
    return dialect == Dialect::Sqlite ? QStringLiteral(":/sql/sqlite/") : QStringLiteral(":/sql/mssql/");
}

} // namespace

const std::vector<StatementInfo> &statementCatalogue()
{
    static const std::vector<StatementInfo> catalogue = build();
    return catalogue;
}

const StatementInfo &statementInfo(Statement statement)
{
    return statementCatalogue().at(std::size_t(statement));
}

std::optional<Statement> statementByName(QStringView name)
{
    for (const auto &info : statementCatalogue())
        if (name.compare(info.name, Qt::CaseInsensitive) == 0)
            return info.id;
    return std::nullopt;
}

QString statementText(Statement statement, Dialect dialect)
{
    // Read once: the texts are compiled in and never change.
    static const auto texts = [] {
        std::map<std::pair<Statement, Dialect>, QString> all;
        for (const auto &info : statementCatalogue())
            for (Dialect d : {Dialect::Sqlite, Dialect::MsSql})
                all[{info.id, d}] = readResource(dialectFolder(d) + info.name + QStringLiteral(".sql"));
        return all;
    }();
    return texts.at({statement, dialect});
}

QString schemaText(Dialect dialect)
{
    return readResource(dialectFolder(dialect) + QStringLiteral("schema.sql"));
}
