#include "fixture_db.h"

#include "data/credentials_file.h"

#include <QDate>

#include "data/statement_catalogue.h"

#include <QStringList>

QString guid(int n)
{
    // The number is padded to 12 decimal digits, which are valid hexadecimal digits too: guid(81)
    // gives {00000000-0000-0000-0000-000000000081}.
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QChar(u'0'));
}

// The initialisers lean on the declaration order dir_, folder_, path_, db_: the directory has to
// exist before a file in it is opened. Destruction runs backwards, so db_ goes before the
// directory is removed.
FixtureDb::FixtureDb()
    : folder_(dir_.path() + u'/'), path_(dir_.filePath(QStringLiteral("fixture.sqlite"))), db_(path_, true)
{
    db_.runScript(schemaText(Dialect::Sqlite));
}

// Columns, markers and values grow in one pass and so stay in step: a pair named uid_bank adds
// uid_bank to the column list, :uid_bank to the VALUES list and its value under that name. SQL
// cannot bind a table or column name, so those go into the text as they are. A column left out of
// the row takes the schema's default, or NULL.
void FixtureDb::insert(const char *table, Row row)
{
    QStringList columns, markers;
    Params params;
    for (const auto &[name, value] : row) {
        columns << QString::fromLatin1(name);
        markers << u':' + QString::fromLatin1(name);
        params.set(QString::fromLatin1(name), value);
    }
    db_.runText(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(QString::fromLatin1(table), columns.join(u','), markers.join(u',')),
                params);
}

qint64 FixtureDb::count(const char *table)
{
    return db_.runText(QStringLiteral("SELECT count(*) AS n FROM %1").arg(QString::fromLatin1(table))).integer(0, u"n");
}

DatabaseFactory FixtureDb::factory() const
{
    // The lambda holds a copy of the path, not a pointer to this object, and each call makes a new
    // database object on it. The file itself lasts only as long as this FixtureDb and its
    // temporary directory.
    return
        [path = path_](const Credentials &) { return std::make_unique<SqliteDatabase>(path, false, kShortDeadlines); };
}

void fillMiniInstitution(FixtureDb &f)
{
    using namespace mini;
    f.insert("TableAtest", {{"uid_tip_atest", attestation},
                            {"id_tip_atest", 1},
                            {"atest_ru", QStringLiteral("Зимняя сессия")},
                            {"atest_kz", QStringLiteral("Қысқы сессия")},
                            {"atest_eng", QStringLiteral("Winter session")},
                            {"current_atest", 1}});
    f.insert("TableAtest", {{"uid_tip_atest", otherAttestation},
                            {"id_tip_atest", 2},
                            {"atest_ru", QStringLiteral("Летняя")},
                            {"current_atest", 0}});
    f.insert("TableWorkProcent", {{"title_ru", QStringLiteral("Настройки")},
                                  {"count_on_ball", 1},
                                  {"count_on_vop", 0},
                                  {"timer_vop", 60},
                                  {"check_control_date", 1}});
    f.insert(
        "TableSemestr",
        {{"uid_semestr", semester}, {"id_semestrnumber", 3}, {"term", 1}, {"num_kurs", 2}, {"current_semestr", 1}});
    f.insert(
        "TableSemestr",
        {{"uid_semestr", oldSemester}, {"id_semestrnumber", 4}, {"term", 2}, {"num_kurs", 2}, {"current_semestr", 0}});
    // Current as well, but of course 1: a lookup by current_semestr alone would find two rows, so
    // num_kurs has to count too.
    f.insert("TableSemestr", {{"uid_semestr", otherCourseSemester},
                              {"id_semestrnumber", 1},
                              {"term", 1},
                              {"num_kurs", 1},
                              {"current_semestr", 1}});
    f.insert("TableOtdelenie", {{"uid_otdelenie", department},
                                {"nameotdelenie_ru", QStringLiteral("русское")},
                                {"nameotdelenie_kz", QStringLiteral("орыс")},
                                {"nameotdelenie_eng", QStringLiteral("Russian")}});
    f.insert("TableSpec", {{"uid_special", speciality},
                           {"namespec_ru", QStringLiteral("Информатика")},
                           {"shifr_special", QStringLiteral("0518000")}});
    f.insert("TableSrok", {{"uid_srok", studyPeriod}, {"namesrok_ru", QStringLiteral("3 года 10 месяцев")}});
    f.insert("TableFormObuch", {{"uid_form_obuch", studyForm}, {"nameformobuch_ru", QStringLiteral("очная")}});
    // Speciality, department, study period and study form are the same identifiers the student row
    // below carries, so the student can be matched to this trajectory.
    f.insert("LocalTable_Trajectory", {{"uid_traj", trajectory},
                                       {"id_traj", 7},
                                       {"uid_special", speciality},
                                       {"id_special", 8},
                                       {"uid_otdelenie", department},
                                       {"id_otdelenie", 9},
                                       {"uid_srok", studyPeriod},
                                       {"id_srok", 10},
                                       {"uid_form_obuch", studyForm},
                                       {"id_form_obuch", 11}});
    f.insert("TableStudent", {{"uid_stud", student},
                              {"id_stud", 501},
                              {"iks", QStringLiteral("1234567")},
                              {"ikt", QStringLiteral("T-77")},
                              {"uid_special", speciality},
                              {"uid_otdelenie", department},
                              {"uid_srok", studyPeriod},
                              {"uid_semestr", semester},
                              {"uid_form_obuch", studyForm},
                              {"fam_ru", QStringLiteral("Иванов")},
                              {"ima_ru", QStringLiteral("Пётр")},
                              {"otch_ru", QStringLiteral("Сергеевич")},
                              {"fam_kz", QStringLiteral("Иванов")},
                              {"otch_kz", QStringLiteral("Сергеевич")},
                              {"fam_eng", QStringLiteral("Ivanov")},
                              {"ima_eng", QStringLiteral("Petr")}});
    f.insert("TableLang", {{"uid_lang", lang}, {"namelang_ru", QStringLiteral("русский")}});
    f.insert("TableViborka", {{"uid_vib", selectionKind}, {"nameviborka_ru", QStringLiteral("по предмету")}});
}

// The identifiers come from n, so n must differ between the banks of one database: n = 1 gives
// bank guid(1001), discipline guid(2001), trajectory row guid(3001) and selection guid(4001). The
// rows point at the department, language and trajectory that fillMiniInstitution() inserts.
QString addBank(FixtureDb &f, const BankOptions &s)
{
    const QString bank = guid(1000 + s.n), dis = guid(2000 + s.n);
    f.insert("TableDis", {{"uid_dis", dis},
                          {"name_dis_ru", s.name},
                          {"name_dis_kz", s.name + QStringLiteral(" kz")},
                          {"name_dis_eng", s.name + QStringLiteral(" eng")},
                          {"code_dis_ru", s.code}});
    f.insert("LocalTable_BankDis", {{"uid_bank", bank},
                                    {"id_bank", s.n},
                                    {"uid_dis", dis},
                                    {"id_disciplina", 100 + s.n},
                                    {"vopcount", 20},
                                    {"fio_prepod", s.teacher},
                                    {"uid_otdelenie", mini::department},
                                    {"id_otdelenie", 9},
                                    {"uid_semestr", s.semester},
                                    {"id_semestrnumber", 3},
                                    {"uid_tip_atest", s.attestation},
                                    {"id_tip_atest", 1},
                                    {"uid_lang", mini::lang},
                                    {"id_lang", 1},
                                    {"uid_kaf", guid(71)},
                                    {"id_kaf", 3}});
    // The timer_vop of 45 differs from the 60 in TableWorkProcent, so a test can tell which of the
    // two was used.
    f.insert("LocalTable_TrajectoryDis", {{"uid_trajdis", guid(3000 + s.n)},
                                          {"uid_traj", mini::trajectory},
                                          {"uid_bank", bank},
                                          {"current_trajdis", s.currentTrajDis ? 1 : 0},
                                          {"control_date", s.controlDate},
                                          {"timer_vop", 45}});
    if (s.withSelection)
        f.insert("LocalTable_Vib", {{"uid_viborka", guid(4000 + s.n)},
                                    {"uid_bank", bank},
                                    {"uid_vib", mini::selectionKind},
                                    {"current_vib", 1},
                                    {"allvop", 10},
                                    {"B1", 4},
                                    {"B2", 3},
                                    {"B3", 2},
                                    {"B4", 1}});
    return bank;
}

void addLevelQuestions(FixtureDb &f, const QString &uid, int n, int perLevel)
{
    int idvop = 0;
    for (int level = 1; level <= 4; ++level)
        for (int i = 0; i < perLevel; ++i, ++idvop)
            f.insert("LocalTable_DocumentPart", {{"uid_bank", uid},
                                                 {"uid_vop", guid(n * 1000 + idvop)},
                                                 {"idvop", idvop + 1},
                                                 {"Tema", i % 2 ? QStringLiteral("Вторая") : QStringLiteral("Первая")},
                                                 {"PravOtv", QStringLiteral("A")},
                                                 {"typeshab", 100},
                                                 {"Ball", level},
                                                 {"PDFStream", QByteArray(10 + idvop, 'x')}});
}

QString addBankForToday(FixtureDb &f, int questions)
{
    fillMiniInstitution(f);
    BankOptions options;
    // A QDate has no time of day; the zeros pass through the format as literal text and make the
    // value midnight.
    options.controlDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"));
    const QString bank = addBank(f, options);
    // Replaces the 4, 3, 2, 1 template of addBank(): with questions = 30, B1 and allvop both
    // become 30. There is no WHERE, so every selection in the database changes; on a fresh fixture
    // that is just the one added above.
    f.db().runText(
        QStringLiteral("UPDATE LocalTable_Vib SET B1 = %1, B2 = 0, B3 = 0, B4 = 0, allvop = %1").arg(questions));
    return bank;
}

QString writeSqliteCredentials(const QString &folder, const QString &database)
{
    const Credentials cert{QStringLiteral("SQLite"), 0, QStringLiteral("student"), QStringLiteral("pw"), database};
    const Status written = writeCredentialsFile(folder + QStringLiteral("Student.cert"), cert);
    return written ? QString() : describe(written.failure());
}
