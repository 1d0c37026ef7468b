#include "demo_institution.h"

#include "demo_questions.h"

#include "assembly/student_start.h"
#include "results/result_saving.h"

#include <QLocale>
#include <QUuid>
#include <QXmlStreamWriter>

#include <stdexcept>

namespace {

// One text in three languages. Values are given by position throughout, so the order Russian,
// Kazakh, English must not change.
struct T3
{
    QString ru, kz, eng;
};

// A version 5 UUID is a hash of the namespace and the name, so the same name gives the same id on
// every call and in every run. A misspelt name is not noticed here: it gives a valid id that no
// other row has. Changing the namespace or a prefix such as "dis:" cuts the tie to databases built
// earlier.
QString id(const QString &name)
{
    static const QUuid space(QStringLiteral("{6b1e0c52-5d0a-4f6e-9a43-2f5cbb0f0a11}"));
    // One spelling, braces and upper case, because the ids are stored as text and SQLite compares
    // text by case unless told otherwise.
    return QUuid::createUuidV5(space, name).toString(QUuid::WithBraces).toUpper();
}

// Midnight of the day, in a fixed-width form with the year first, so that the stored texts sort
// and compare in date order.
QString day(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000");
}

// Turns lists of column and value pairs into INSERT statements. It keeps a reference to the
// session, so the session has to outlive it.
class Writer
{
public:
    explicit Writer(SqliteDatabase::Session &db) : db_(db) {}
    // The column name doubles as the name of the bound parameter: {{"a", 1}, {"b", 2}} for table T
    // becomes INSERT INTO T (a,b) VALUES (:a,:b). Values are bound, but table and column names go
    // into the statement as they are, so they have to be fixed words from the code. A column may
    // appear once in a row, since a second value would share its marker.
    void insert(const QString &table, const std::vector<std::pair<QString, QVariant>> &row)
    {
        QStringList columns, markers;
        Params params;
        for (const auto &[name, value] : row) {
            columns << name;
            markers << u':' + name;
            params.set(name, value);
        }
        db_.runText(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), markers.join(u',')),
            params);
    }
    // Writes a row whose name is kept in three columns: the prefix "atest" gives atest_ru,
    // atest_kz and atest_eng. The list extra is taken by value because the id and the names are
    // put in front of it before it goes to insert().
    void insertT3(const QString &table, const QString &key, const QString &uid, const QString &prefix, const T3 &names,
                  std::vector<std::pair<QString, QVariant>> extra = {})
    {
        extra.insert(extra.begin(), {{key, uid},
                                     {prefix + QStringLiteral("_ru"), names.ru},
                                     {prefix + QStringLiteral("_kz"), names.kz},
                                     {prefix + QStringLiteral("_eng"), names.eng}});
        insert(table, extra);
    }

private:
    SqliteDatabase::Session &db_;
};

// A department with its teaching language. The key ends the ids of both, as in "dept:ru" and
// "lang:ru", and is also the key of the trajectory whose disciplines are the department's banks.
struct Department
{
    QString key;
    DemoLanguage language;
    T3 name;
    T3 lang;
};

const std::vector<Department> &departments()
{
    // The position matters: buildDemoInstitution() numbers departments by it and gives the graded
    // tests of department i to student i of demoStudents(). A new department needs a student at
    // the same place.
    static const std::vector<Department> list{
        {QStringLiteral("ru"),
         DemoLanguage::Ru,
         {QStringLiteral("русское отделение"), QStringLiteral("орыс бөлімі"), QStringLiteral("Russian department")},
         {QStringLiteral("русский"), QStringLiteral("орыс тілі"), QStringLiteral("Russian")}},
        {QStringLiteral("kz"),
         DemoLanguage::Kz,
         {QStringLiteral("казахское отделение"), QStringLiteral("қазақ бөлімі"), QStringLiteral("Kazakh department")},
         {QStringLiteral("казахский"), QStringLiteral("қазақ тілі"), QStringLiteral("Kazakh")}},
        {QStringLiteral("eng"),
         DemoLanguage::Eng,
         {QStringLiteral("английское отделение"), QStringLiteral("ағылшын бөлімі"),
          QStringLiteral("English department")},
         {QStringLiteral("английский"), QStringLiteral("ағылшын тілі"), QStringLiteral("English")}}};
    return list;
}

// The code also makes the id, as in "dis:MAT 1201", so it must differ between disciplines.
struct Discipline
{
    QString code;
    T3 name;
};

// The six disciplines of every trajectory, in the order of their intended status.
const std::vector<Discipline> &disciplines()
{
    // Must stay in step with demoDisciplines(), which holds the intended status and selection of
    // the same six; the builder pairs the two lists by index without comparing the codes.
    static const std::vector<Discipline> list{
        {QStringLiteral("MAT 1201"),
         {QStringLiteral("Математика"), QStringLiteral("Математика"), QStringLiteral("Mathematics")}},
        {QStringLiteral("INF 1202"),
         {QStringLiteral("Информатика"), QStringLiteral("Информатика"), QStringLiteral("Computer science")}},
        {QStringLiteral("PHY 1203"), {QStringLiteral("Физика"), QStringLiteral("Физика"), QStringLiteral("Physics")}},
        {QStringLiteral("HIK 1204"),
         {QStringLiteral("История Казахстана"), QStringLiteral("Қазақстан тарихы"),
          QStringLiteral("History of Kazakhstan")}},
        {QStringLiteral("ECO 1205"),
         {QStringLiteral("Экономика"), QStringLiteral("Экономика"), QStringLiteral("Economics")}},
        {QStringLiteral("ENG 1206"),
         {QStringLiteral("Английский язык"), QStringLiteral("Ағылшын тілі"), QStringLiteral("English language")}}};
    return list;
}

// These two texts have a double use: they are stored as the Russian names of the selection kinds,
// and DemoDiscipline::selection is compared with them to choose the template.
const QString kBySubject = QStringLiteral("по предмету");
const QString kByTopics = QStringLiteral("по темам");

// Two decimals in the form of the machine's locale: 2.67 is written as "2,67" under a Russian one.
// The stored scale thus depends on where the database is built.
QString decimal(double v)
{
    return QLocale::system().toString(v, 'f', 2);
}

// Builds the grading scale as XML, one BAND element for each range of results with its grade and
// its grade point.
QByteArray gradingScale()
{
    struct Band
    {
        double start, end;
        const char *grade;
        double gpa;
    };
    // The bands meet without gaps from 0 to 100, the end of one being the start of the next. A
    // result of exactly 50 touches two bands, and the data does not say which one takes it; that
    // is left to the reader of the scale.
    const Band bands[] = {{0, 50, "неуд.", 0},
                          {50, 65, "удовл.", 2.0},
                          {65, 75, "хорошо", 2.67},
                          {75, 90, "хорошо", 3.33},
                          {90, 100, "отлично", 4.0}};
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("RAZBALL"));
    for (const Band &b : bands) {
        xml.writeStartElement(QStringLiteral("BAND"));
        xml.writeAttribute(QStringLiteral("start"), decimal(b.start));
        xml.writeAttribute(QStringLiteral("end"), decimal(b.end));
        // The grades are plain char literals in UTF-8, so they are decoded explicitly; the Latin-1
        // route used for the ASCII keys would spoil the Cyrillic.
        xml.writeAttribute(QStringLiteral("ocenka"), QString::fromUtf8(b.grade));
        xml.writeAttribute(QStringLiteral("kGPA"), decimal(b.gpa));
        xml.writeEndElement();
    }
    // Also closes the RAZBALL element, which is still open here.
    xml.writeEndDocument();
    return out;
}

// Topic quotas: one of each of the first three levels from every topic, the fourth level
// from the first topic only.
QByteArray topicQuotas(const QStringList &topics)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("VIBORKA"));
    // Writes one TEMA element per topic; no topics give an empty VIBORKA element.
    for (int t = 0; t < topics.size(); ++t) {
        xml.writeStartElement(QStringLiteral("TEMA"));
        xml.writeAttribute(QStringLiteral("tema"), topics[t]);
        // Indexed by level from 0. With three topics the quotas add up to 3, 3, 3 and 1, which are
        // the B1 to B4 that buildDemoInstitution() writes for selection by topics, 10 questions
        // together. A change here has to be made there too.
        const int quota[] = {1, 1, 1, t == 0 ? 1 : 0};
        // Over three topics these add up to 9, 9, 6 and 6, the same numbers as CountB1 to CountB4
        // in the template row.
        const int bound[] = {3, 3, 2, 2};
        for (int level = 0; level < 4; ++level) {
            // Attribute names count from 1, so level 0 becomes b1 and countb1.
            xml.writeAttribute(QStringLiteral("b%1").arg(level + 1), QString::number(quota[level]));
            xml.writeAttribute(QStringLiteral("countb%1").arg(level + 1), QString::number(bound[level]));
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return out;
}

// The results the demo's students already have, written by the client's own road: the draw of
// the bank's template, answers of the demo's choosing (every fourth question left unanswered,
// the others right), then scoring, grading, the detail and the insert of "Завершить тест".
void takeGradedTests(SqliteDatabase &db, const std::vector<std::pair<QString, QString>> &graded)
{
    for (const auto &[iks, uidDis] : graded) {
        MainConnection connection([&db](const Credentials &) { return std::make_unique<SqliteDatabase>(db.path()); });
        StudentStart student(connection);
        if (const Status reloaded = student.reloadContext(); !reloaded)
            throw std::runtime_error(describe(reloaded.failure()).toStdString());
        if (const Status found = student.find(iks, uidDis, false); !found)
            throw std::runtime_error(describe(found.failure()).toStdString());
        QRandomGenerator random(quint32(qHash(iks + uidDis)));
        Result<StartResult> started = student.start(random);
        if (!started || started->outcome != StartOutcome::Started)
            throw std::runtime_error("the demo's graded test cannot be drawn");
        TestRun test(std::move(started->test), student.signedIn(), student.context().work);
        for (int r = 0; r < test.count(); ++r)
            test.setAnswer(r, r % 4 == 3 ? QString() : test.at(r).key);
        // The scale is in the system locale, as the client reads it.
        const SaveOutcome saved = saveResult(test, connection);
        if (saved.status != SaveStatus::Stored)
            throw std::runtime_error(describe(saved.message).toStdString());
    }
}

} // namespace

// The order is relied on in two places: buildDemoInstitution() reads its student rows by the same
// index, and the first three students answer to the three departments in turn. The IKS is also the
// base of the student's id.
const std::vector<DemoStudent> &demoStudents()
{
    static const std::vector<DemoStudent> list{
        {QStringLiteral("2610001"), QStringLiteral("Иванов"), QStringLiteral("Russian group, course 2")},
        {QStringLiteral("2610002"), QStringLiteral("Ахметова"), QStringLiteral("Kazakh group, course 2")},
        {QStringLiteral("2610003"), QStringLiteral("Смирнова"), QStringLiteral("English group, course 2")},
        {QStringLiteral("2610004"), QStringLiteral("Ким"),
         QStringLiteral("course 3, whose trajectory has no discipline of his course")}};
    return list;
}

// The status decides what the builder writes. 3 leaves the control date empty, 4 sets it a week
// ahead, and the others set it to today; 2 also has a test taken and graded. An empty selection
// means that the bank gets no template, as for PHY 1203.
const std::vector<DemoDiscipline> &demoDisciplines()
{
    static const std::vector<DemoDiscipline> list{
        {QStringLiteral("MAT 1201"), 0, kBySubject}, {QStringLiteral("INF 1202"), 0, kByTopics},
        {QStringLiteral("PHY 1203"), 1, QString()},  {QStringLiteral("HIK 1204"), 2, kBySubject},
        {QStringLiteral("ECO 1205"), 4, kBySubject}, {QStringLiteral("ENG 1206"), 3, kByTopics}};
    return list;
}

// Expects the tables to exist, apart from DemoToday, and to hold no demo yet: the ids are the same
// on each run, so a second build would write them again. The day is passed in, and the control
// dates are counted from it.
void buildDemoInstitution(SqliteDatabase &db, const QDate &today)
{
    const auto session = db.openSession();
    Writer w(*session);
    // Disciplines meant to be taken "today", so that the dates can be moved on later days.
    session->runScript(QStringLiteral("BEGIN; CREATE TABLE IF NOT EXISTS DemoToday (uid_trajdis TEXT PRIMARY KEY);"));
    // Kept in a variable because every bank below is tied to this attestation, the one of the two
    // marked as current.
    const QString attestation = id(QStringLiteral("atest:winter"));
    w.insertT3(QStringLiteral("TableAtest"), QStringLiteral("uid_tip_atest"), attestation, QStringLiteral("atest"),
               {QStringLiteral("Зимняя сессия 2026"), QStringLiteral("2026 қысқы сессиясы"),
                QStringLiteral("Winter session 2026")},
               {{QStringLiteral("id_tip_atest"), 1}, {QStringLiteral("current_atest"), 1}});
    w.insertT3(QStringLiteral("TableAtest"), QStringLiteral("uid_tip_atest"), id(QStringLiteral("atest:summer")),
               QStringLiteral("atest"),
               {QStringLiteral("Летняя сессия 2026"), QStringLiteral("2026 жазғы сессиясы"),
                QStringLiteral("Summer session 2026")},
               {{QStringLiteral("id_tip_atest"), 2}, {QStringLiteral("current_atest"), 0}});
    w.insert(QStringLiteral("TableWorkProcent"), {{QStringLiteral("title_ru"), QStringLiteral("Настройки процесса")},
                                                  {QStringLiteral("title_kz"), QStringLiteral("Процесс баптаулары")},
                                                  {QStringLiteral("title_eng"), QStringLiteral("Work process")},
                                                  {QStringLiteral("count_on_ball"), 1},
                                                  {QStringLiteral("count_on_vop"), 0},
                                                  {QStringLiteral("timer_vop"), 60},
                                                  {QStringLiteral("check_control_date"), 1}});
    // Eight semesters, two to a course, the odd ones marked as current. Semester 3 is term 1 of
    // course 2 and current; semester 6 is term 2 of course 3 and not current.
    for (int n = 1; n <= 8; ++n)
        w.insert(QStringLiteral("TableSemestr"),
                 {{QStringLiteral("uid_semestr"), id(QStringLiteral("semestr:%1").arg(n))},
                  {QStringLiteral("id_semestrnumber"), n},
                  {QStringLiteral("term"), n % 2 ? 1 : 2},
                  {QStringLiteral("num_kurs"), (n + 1) / 2},
                  {QStringLiteral("current_semestr"), n % 2}});
    // The key is an internal word that makes the id; trajectories and students name their
    // speciality by it. The shifr is the code that is stored.
    const struct
    {
        const char *key;
        T3 name;
        const char *shifr;
    } specialities[] = {
        {"soft",
         {QStringLiteral("Программное обеспечение"), QStringLiteral("Бағдарламалық қамтамасыз ету"),
          QStringLiteral("Software engineering")},
         "06130100"},
        {"audit",
         {QStringLiteral("Учёт и аудит"), QStringLiteral("Есеп және аудит"), QStringLiteral("Accounting and audit")},
         "04110100"}};
    for (const auto &s : specialities)
        w.insertT3(QStringLiteral("TableSpec"), QStringLiteral("uid_special"),
                   id(QStringLiteral("speciality:") + QLatin1String(s.key)), QStringLiteral("namespec"), s.name,
                   {{QStringLiteral("shifr_special"), QString::fromLatin1(s.shifr)}});
    // The short keys "3y10m" here and "2y10m" below are what trajectories and students refer to,
    // so the spelling has to agree with theirs.
    w.insertT3(
        QStringLiteral("TableSrok"), QStringLiteral("uid_srok"), id(QStringLiteral("srok:3y10m")),
        QStringLiteral("namesrok"),
        {QStringLiteral("3 года 10 месяцев"), QStringLiteral("3 жыл 10 ай"), QStringLiteral("3 years 10 months")});
    w.insertT3(
        QStringLiteral("TableSrok"), QStringLiteral("uid_srok"), id(QStringLiteral("srok:2y10m")),
        QStringLiteral("namesrok"),
        {QStringLiteral("2 года 10 месяцев"), QStringLiteral("2 жыл 10 ай"), QStringLiteral("2 years 10 months")});
    w.insertT3(QStringLiteral("TableFormObuch"), QStringLiteral("uid_form_obuch"), id(QStringLiteral("form:full")),
               QStringLiteral("nameformobuch"),
               {QStringLiteral("очная"), QStringLiteral("күндізгі"), QStringLiteral("full-time")});
    w.insertT3(QStringLiteral("TableViborka"), QStringLiteral("uid_vib"), id(QStringLiteral("vib:subject")),
               QStringLiteral("nameviborka"),
               {kBySubject, QStringLiteral("пән бойынша"), QStringLiteral("by subject")});
    w.insertT3(QStringLiteral("TableViborka"), QStringLiteral("uid_vib"), id(QStringLiteral("vib:topics")),
               QStringLiteral("nameviborka"),
               {kByTopics, QStringLiteral("тақырыптар бойынша"), QStringLiteral("by topics")});
    // The scale is stored as text inside one column. It is the single row of this table and is
    // marked as the default.
    w.insert(QStringLiteral("TableRazBall"), {{QStringLiteral("uid_razball"), id(QStringLiteral("scale"))},
                                              {QStringLiteral("nameraz"), QStringLiteral("Балльно-рейтинговая шкала")},
                                              {QStringLiteral("defaultraz"), 1},
                                              {QStringLiteral("razdetail"), QString::fromUtf8(gradingScale())}});
    for (const Department &d : departments()) {
        w.insertT3(QStringLiteral("TableOtdelenie"), QStringLiteral("uid_otdelenie"),
                   id(QStringLiteral("dept:") + d.key), QStringLiteral("nameotdelenie"), d.name);
        w.insertT3(QStringLiteral("TableLang"), QStringLiteral("uid_lang"), id(QStringLiteral("lang:") + d.key),
                   QStringLiteral("namelang"), d.lang);
    }
    // The code is the same in the three languages; the name alone is translated.
    for (int i = 0; i < int(disciplines().size()); ++i) {
        const Discipline &dis = disciplines()[std::size_t(i)];
        w.insert(QStringLiteral("TableDis"), {{QStringLiteral("uid_dis"), id(QStringLiteral("dis:") + dis.code)},
                                              {QStringLiteral("name_dis_ru"), dis.name.ru},
                                              {QStringLiteral("name_dis_kz"), dis.name.kz},
                                              {QStringLiteral("name_dis_eng"), dis.name.eng},
                                              {QStringLiteral("code_dis_ru"), dis.code},
                                              {QStringLiteral("code_dis_kz"), dis.code},
                                              {QStringLiteral("code_dis_eng"), dis.code}});
    }

    // Trajectories: software engineering for the Russian and Kazakh groups, accounting for the
    // English group, and accounting in the Russian group over a shorter period for Kim.
    struct TrajectoryRow
    {
        // The first four fields are the keys from which the ids of the other rows are made. The
        // department is a field of its own because "kim" is a separate trajectory within the
        // Russian department.
        const char *key, *speciality, *department, *studyPeriod;
        int id;
    };
    const TrajectoryRow trajectories[] = {{"ru", "soft", "ru", "3y10m", 1},
                                          {"kz", "soft", "kz", "3y10m", 2},
                                          {"eng", "audit", "eng", "2y10m", 3},
                                          {"kim", "audit", "ru", "2y10m", 4}};
    // Joins the parts by id. A key that matches no row above would still give an id, but one that
    // leads nowhere.
    for (const TrajectoryRow &t : trajectories)
        w.insert(QStringLiteral("LocalTable_Trajectory"),
                 {{QStringLiteral("uid_traj"), id(QStringLiteral("traj:") + QLatin1String(t.key))},
                  {QStringLiteral("id_traj"), t.id},
                  {QStringLiteral("uid_special"), id(QStringLiteral("speciality:") + QLatin1String(t.speciality))},
                  {QStringLiteral("id_special"), t.id * 10},
                  {QStringLiteral("uid_otdelenie"), id(QStringLiteral("dept:") + QLatin1String(t.department))},
                  {QStringLiteral("id_otdelenie"), t.id},
                  {QStringLiteral("uid_otdel"), id(QStringLiteral("otdel:college"))},
                  {QStringLiteral("id_otdel"), 1},
                  {QStringLiteral("uid_srok"), id(QStringLiteral("srok:") + QLatin1String(t.studyPeriod))},
                  {QStringLiteral("id_srok"), 1},
                  {QStringLiteral("uid_form_obuch"), id(QStringLiteral("form:full"))},
                  {QStringLiteral("id_form_obuch"), 1}});

    struct StudentRow
    {
        const char *trajectory;
        int semester;
        T3 fam, ima, otch;
    };
    // Banks belong to semester 3, which the first three students attend. The last one is in
    // semester 5, and (5 + 1) / 2 makes that course 3, so his trajectory holds nothing of his own
    // course.
    const StudentRow studentRows[] = {
        {"ru",
         3,
         {QStringLiteral("Иванов"), QStringLiteral("Иванов"), QStringLiteral("Ivanov")},
         {QStringLiteral("Алексей"), QStringLiteral("Алексей"), QStringLiteral("Aleksei")},
         {QStringLiteral("Петрович"), QStringLiteral("Петрович"), QStringLiteral("Petrovich")}},
        {"kz",
         3,
         {QStringLiteral("Ахметова"), QStringLiteral("Ахметова"), QStringLiteral("Akhmetova")},
         {QStringLiteral("Айгерим"), QStringLiteral("Айгерім"), QStringLiteral("Aigerim")},
         {QStringLiteral("Нурлановна"), QStringLiteral("Нұрланқызы"), QStringLiteral("Nurlankyzy")}},
        {"eng",
         3,
         {QStringLiteral("Смирнова"), QStringLiteral("Смирнова"), QStringLiteral("Smirnova")},
         {QStringLiteral("Анна"), QStringLiteral("Анна"), QStringLiteral("Anna")},
         {QStringLiteral("Викторовна"), QStringLiteral("Викторовна"), QStringLiteral("Viktorovna")}},
        {"kim",
         5,
         {QStringLiteral("Ким"), QStringLiteral("Ким"), QStringLiteral("Kim")},
         {QStringLiteral("Виктор"), QStringLiteral("Виктор"), QStringLiteral("Viktor")},
         {QStringLiteral("Сергеевич"), QStringLiteral("Сергейұлы"), QStringLiteral("Sergeevich")}}};
    // This array and the two after it run parallel to studentRows. A student row stores no
    // trajectory id, only speciality, department, period and form of study, so each combination
    // has to repeat that of the intended trajectory: the last one is audit, ru and 2y10m, as in
    // "kim".
    const QString studentSpecialities[] = {QStringLiteral("soft"), QStringLiteral("soft"), QStringLiteral("audit"),
                                           QStringLiteral("audit")};
    const QString studentDepartments[] = {QStringLiteral("ru"), QStringLiteral("kz"), QStringLiteral("eng"),
                                          QStringLiteral("ru")};
    const QString studentPeriods[] = {QStringLiteral("3y10m"), QStringLiteral("3y10m"), QStringLiteral("2y10m"),
                                      QStringLiteral("2y10m")};
    for (int s = 0; s < 4; ++s) {
        const StudentRow &st = studentRows[s];
        const DemoStudent &demo = demoStudents()[std::size_t(s)];
        // The numbers are derived from the index: the first student gets id_stud 1001 and the ikt
        // "T-0001", padded with zeros to four digits. The IKS comes from demoStudents(), so what
        // is listed there is what can be signed in with.
        w.insert(QStringLiteral("TableStudent"),
                 {{QStringLiteral("uid_stud"), id(QStringLiteral("stud:") + demo.iks)},
                  {QStringLiteral("id_stud"), 1000 + s + 1},
                  {QStringLiteral("iks"), demo.iks},
                  {QStringLiteral("ikt"), QStringLiteral("T-%1").arg(s + 1, 4, 10, QChar(u'0'))},
                  {QStringLiteral("uid_special"), id(QStringLiteral("speciality:") + studentSpecialities[s])},
                  {QStringLiteral("uid_otdelenie"), id(QStringLiteral("dept:") + studentDepartments[s])},
                  {QStringLiteral("uid_srok"), id(QStringLiteral("srok:") + studentPeriods[s])},
                  {QStringLiteral("uid_semestr"), id(QStringLiteral("semestr:%1").arg(st.semester))},
                  {QStringLiteral("uid_form_obuch"), id(QStringLiteral("form:full"))},
                  {QStringLiteral("fam_ru"), st.fam.ru},
                  {QStringLiteral("ima_ru"), st.ima.ru},
                  {QStringLiteral("otch_ru"), st.otch.ru},
                  {QStringLiteral("fam_kz"), st.fam.kz},
                  {QStringLiteral("ima_kz"), st.ima.kz},
                  {QStringLiteral("otch_kz"), st.otch.kz},
                  {QStringLiteral("fam_eng"), st.fam.eng},
                  {QStringLiteral("ima_eng"), st.ima.eng},
                  {QStringLiteral("otch_eng"), st.otch.eng}});
    }

    // Banks: each department's six disciplines, in its language, in semester 3 of the current
    // attestation; Kim's trajectory gets two of them, all of course 2.
    int bankNumber = 0;
    // Filled in the loops and used after the commit, since the tests are taken over other
    // connections.
    std::vector<std::pair<QString, QString>> graded; // IKS, uid_dis
    for (int dIndex = 0; dIndex < int(departments().size()); ++dIndex) {
        const Department &d = departments()[std::size_t(dIndex)];
        // Attachments and topics depend on the language alone, so they are made once here and
        // shared by the six banks of the department.
        const auto attachments = demoAttachments(d.language);
        const QStringList topics = demoTopics(d.language);
        for (int k = 0; k < int(disciplines().size()); ++k) {
            const Discipline &dis = disciplines()[std::size_t(k)];
            // The intended status and selection for the discipline at the same position.
            const DemoDiscipline &intent = demoDisciplines()[std::size_t(k)];
            const QString bank = id(QStringLiteral("bank:%1:%2").arg(d.key, dis.code));
            // Counted up before it is used, so it runs from 1 to 18 over three departments of six
            // disciplines. It numbers the banks and also varies the questions.
            ++bankNumber;
            // Each bank is placed in semester 3 of the current attestation whichever student will
            // take it. vopcount is worked out from the two constants and not from the list of
            // questions, so demoQuestions() has to return that many.
            w.insert(QStringLiteral("LocalTable_BankDis"),
                     {{QStringLiteral("uid_bank"), bank},
                      {QStringLiteral("id_bank"), bankNumber},
                      {QStringLiteral("uid_dis"), id(QStringLiteral("dis:") + dis.code)},
                      {QStringLiteral("id_disciplina"), k + 1},
                      {QStringLiteral("vopcount"), kDemoTopics * kDemoQuestionsPerTopic},
                      {QStringLiteral("fio_prepod"), QStringLiteral("Петрова Марина Ивановна")},
                      {QStringLiteral("uid_otdelenie"), id(QStringLiteral("dept:") + d.key)},
                      {QStringLiteral("id_otdelenie"), dIndex + 1},
                      {QStringLiteral("uid_semestr"), id(QStringLiteral("semestr:3"))},
                      {QStringLiteral("id_semestrnumber"), 3},
                      {QStringLiteral("uid_tip_atest"), attestation},
                      {QStringLiteral("id_tip_atest"), 1},
                      {QStringLiteral("uid_lang"), id(QStringLiteral("lang:") + d.key)},
                      {QStringLiteral("id_lang"), dIndex + 1},
                      {QStringLiteral("uid_kaf"), id(QStringLiteral("kaf:general"))},
                      {QStringLiteral("id_kaf"), 1}});
            // A seed of its own for each bank, 7919 for the first and 142542 for the eighteenth.
            // The discipline is passed by its Russian name in all three languages.
            const auto questions = demoQuestions(d.language, dis.name.ru, quint32(bankNumber * 7919));
            for (const DemoQuestion &q : questions) {
                // The question's id includes the bank's, because the number idvop alone does not
                // tell questions of different banks apart.
                w.insert(QStringLiteral("LocalTable_DocumentPart"),
                         {{QStringLiteral("uid_bank"), bank},
                          {QStringLiteral("uid_vop"), id(QStringLiteral("vop:%1:%2").arg(bank).arg(q.idvop))},
                          {QStringLiteral("idvop"), q.idvop},
                          {QStringLiteral("Tema"), q.topic},
                          {QStringLiteral("TypeVop"), q.questionType},
                          {QStringLiteral("PravOtv"), q.correctAnswer},
                          {QStringLiteral("ZakOtk"), q.questionKind},
                          {QStringLiteral("typeshab"), q.typeshab},
                          {QStringLiteral("Ball"), q.ball},
                          {QStringLiteral("PDFStream"), q.pdf}});
            }
            // Each bank stores its own copy, as the files are looked up by bank.
            for (const DemoAttachment &a : attachments)
                w.insert(QStringLiteral("LocalTable_MediaPart"), {{QStringLiteral("uid_bank"), bank},
                                                                  {QStringLiteral("mediafilename"), a.fileName},
                                                                  {QStringLiteral("mediadata"), a.data}});
            // With no selection intended the bank is left without a template row, which is how the
            // demo shows that case.
            if (!intent.selection.isEmpty()) {
                const bool topicsKind = intent.selection == kByTopics;
                // The level counts have to add up to allvop: 4 + 3 + 2 + 1 = 10 by subject, 3 + 3
                // + 3 + 1 = 10 by topics. Selection by topics also carries its quotas per topic,
                // which must give the same totals.
                w.insert(QStringLiteral("LocalTable_Vib"),
                         {{QStringLiteral("uid_viborka"), id(QStringLiteral("viborka:") + bank)},
                          {QStringLiteral("uid_bank"), bank},
                          {QStringLiteral("uid_vib"),
                           id(topicsKind ? QStringLiteral("vib:topics") : QStringLiteral("vib:subject"))},
                          {QStringLiteral("current_vib"), 1},
                          {QStringLiteral("allvop"), 10},
                          {QStringLiteral("B1"), topicsKind ? 3 : 4},
                          {QStringLiteral("B2"), 3},
                          {QStringLiteral("B3"), topicsKind ? 3 : 2},
                          {QStringLiteral("B4"), 1},
                          {QStringLiteral("CountB1"), 9},
                          {QStringLiteral("CountB2"), 9},
                          {QStringLiteral("CountB3"), 6},
                          {QStringLiteral("CountB4"), 6},
                          {QStringLiteral("DetailViborka"),
                           topicsKind ? QString::fromUtf8(topicQuotas(topics)) : QString()}});
            }
            // The fourth student's trajectory shares the first two Russian banks, those of
            // mathematics and computer science, instead of having copies.
            QStringList trajectoryKeys{d.key};
            if (d.key == u"ru" && k < 2)
                trajectoryKeys << QStringLiteral("kim");
            for (const QString &trajectoryKey : trajectoryKeys) {
                // The trajectory is part of the name, so a bank shared by "ru" and "kim" still
                // gives two separate rows with dates of their own.
                const QString trajectoryDiscipline = id(QStringLiteral("trajdis:%1:%2").arg(trajectoryKey, dis.code));
                // Stays a null QVariant for status 3, which is stored as NULL: the discipline has
                // no control date.
                QVariant control;
                if (intent.status == 4)
                    control = day(today.addDays(7));
                else if (intent.status != 3)
                    control = day(today);
                w.insert(QStringLiteral("LocalTable_TrajectoryDis"),
                         {{QStringLiteral("uid_trajdis"), trajectoryDiscipline},
                          {QStringLiteral("uid_traj"), id(QStringLiteral("traj:") + trajectoryKey)},
                          {QStringLiteral("uid_bank"), bank},
                          {QStringLiteral("current_trajdis"), 1},
                          {QStringLiteral("control_date"), control},
                          {QStringLiteral("timer_vop"), 60}});
                // The same split as for the dates above: a row set to today is entered, one a week
                // ahead or without a date is not. If the two conditions part, refreshDemoDates()
                // moves the wrong rows.
                if (intent.status != 3 && intent.status != 4)
                    w.insert(QStringLiteral("DemoToday"), {{QStringLiteral("uid_trajdis"), trajectoryDiscipline}});
            }
            // The department's index picks the student, so the fourth one, who has no department
            // of his own, gets no graded test.
            if (intent.status == 2)
                graded.emplace_back(demoStudents()[std::size_t(dIndex)].iks, id(QStringLiteral("dis:") + dis.code));
        }
    }
    // Has to come before the graded tests: SQLite does not show uncommitted rows to another
    // connection, and theirs would find no students.
    session->runScript(QStringLiteral("COMMIT;"));
    takeGradedTests(db, graded);
}

// Moves the demo to another day: what was due today is due on the new day, and what lay a week
// ahead lies a week ahead again. It needs the DemoToday table made by buildDemoInstitution(), and
// running it twice for one day changes nothing more.
void refreshDemoDates(SqliteDatabase &db, const QDate &today)
{
    db.runText(QStringLiteral("UPDATE LocalTable_TrajectoryDis SET control_date = :d "
                              "WHERE uid_trajdis IN (SELECT uid_trajdis FROM DemoToday)"),
               {{QStringLiteral("d"), day(today)}});
    // The check for NULL keeps the disciplines without a control date as they are; otherwise they
    // would get one here and lose their intended status.
    db.runText(
        QStringLiteral("UPDATE LocalTable_TrajectoryDis SET control_date = :d "
                       "WHERE control_date IS NOT NULL AND uid_trajdis NOT IN (SELECT uid_trajdis FROM DemoToday)"),
        {{QStringLiteral("d"), day(today.addDays(7))}});
}

// Writes the least a student needs to have disciplines and results, in the numbers asked for.
// Results are plain rows and not tests really taken. With results above 0, students and
// disciplines must be above 0 too, because the result loop divides by both.
void buildScaledInstitution(SqliteDatabase &db, int students, int disciplines, int results, int bankQuestions)
{
    const auto session = db.openSession();
    Writer w(*session);
    // One transaction for the whole load. Outside it SQLite would commit after each insert, which
    // makes thousands of rows very slow.
    session->runScript(QStringLiteral("BEGIN;"));
    // Some names are those of the demo build, so both give the same ids for the attestation, the
    // semester and the department. The two are meant for separate databases.
    const QString attestation = id(QStringLiteral("atest:winter")), semester = id(QStringLiteral("semestr:3"));
    const QString trajectory = id(QStringLiteral("traj:scale")), department = id(QStringLiteral("dept:ru"));
    w.insert(QStringLiteral("TableAtest"), {{QStringLiteral("uid_tip_atest"), attestation},
                                            {QStringLiteral("id_tip_atest"), 1},
                                            {QStringLiteral("atest_ru"), QStringLiteral("Зимняя сессия")},
                                            {QStringLiteral("current_atest"), 1}});
    w.insert(QStringLiteral("TableWorkProcent"), {{QStringLiteral("count_on_ball"), 1},
                                                  {QStringLiteral("timer_vop"), 60},
                                                  {QStringLiteral("check_control_date"), 1}});
    w.insert(QStringLiteral("TableSemestr"), {{QStringLiteral("uid_semestr"), semester},
                                              {QStringLiteral("id_semestrnumber"), 3},
                                              {QStringLiteral("term"), 1},
                                              {QStringLiteral("num_kurs"), 2},
                                              {QStringLiteral("current_semestr"), 1}});
    w.insert(QStringLiteral("TableOtdelenie"), {{QStringLiteral("uid_otdelenie"), department},
                                                {QStringLiteral("nameotdelenie_ru"), QStringLiteral("русское")}});
    // The single trajectory names just the department, the one property it shares with the student
    // rows below.
    w.insert(QStringLiteral("LocalTable_Trajectory"), {{QStringLiteral("uid_traj"), trajectory},
                                                       {QStringLiteral("id_traj"), 1},
                                                       {QStringLiteral("uid_otdelenie"), department}});
    w.insert(QStringLiteral("TableViborka"), {{QStringLiteral("uid_vib"), id(QStringLiteral("vib:subject"))},
                                              {QStringLiteral("nameviborka_ru"), kBySubject}});
    // Bank ids by discipline number, kept for the results at the end.
    QStringList banks;
    for (int d = 0; d < disciplines; ++d) {
        const QString bank = id(QStringLiteral("scale-bank:%1").arg(d)),
                      dis = id(QStringLiteral("scale-dis:%1").arg(d));
        banks << bank;
        w.insert(QStringLiteral("TableDis"), {{QStringLiteral("uid_dis"), dis},
                                              {QStringLiteral("name_dis_ru"), QStringLiteral("Дисциплина %1").arg(d)},
                                              {QStringLiteral("code_dis_ru"), QStringLiteral("D-%1").arg(d)}});
        w.insert(QStringLiteral("LocalTable_BankDis"), {{QStringLiteral("uid_bank"), bank},
                                                        {QStringLiteral("id_bank"), d + 1},
                                                        {QStringLiteral("uid_dis"), dis},
                                                        {QStringLiteral("id_disciplina"), d + 1},
                                                        {QStringLiteral("uid_otdelenie"), department},
                                                        {QStringLiteral("uid_semestr"), semester},
                                                        {QStringLiteral("id_semestrnumber"), 3},
                                                        {QStringLiteral("uid_tip_atest"), attestation},
                                                        {QStringLiteral("id_tip_atest"), 1},
                                                        {QStringLiteral("fio_prepod"), QStringLiteral("Преподаватель")},
                                                        {QStringLiteral("id_lang"), 1},
                                                        {QStringLiteral("id_kaf"), 1}});
        // Control dates go round today, tomorrow and the day after: disciplines 0, 3 and 6 are due
        // today. They count from the machine's clock, and no DemoToday table is made, so
        // refreshDemoDates() does not fit this database.
        w.insert(QStringLiteral("LocalTable_TrajectoryDis"),
                 {{QStringLiteral("uid_trajdis"), id(QStringLiteral("scale-td:%1").arg(d))},
                  {QStringLiteral("uid_traj"), trajectory},
                  {QStringLiteral("uid_bank"), bank},
                  {QStringLiteral("current_trajdis"), 1},
                  {QStringLiteral("timer_vop"), 60},
                  {QStringLiteral("control_date"), day(QDate::currentDate().addDays(d % 3))}});
        // 20 + 15 + 10 + 5 = 50, the number in allvop.
        w.insert(QStringLiteral("LocalTable_Vib"),
                 {{QStringLiteral("uid_viborka"), id(QStringLiteral("scale-vib:%1").arg(d))},
                  {QStringLiteral("uid_bank"), bank},
                  {QStringLiteral("uid_vib"), id(QStringLiteral("vib:subject"))},
                  {QStringLiteral("current_vib"), 1},
                  {QStringLiteral("allvop"), 50},
                  {QStringLiteral("B1"), 20},
                  {QStringLiteral("B2"), 15},
                  {QStringLiteral("B3"), 10},
                  {QStringLiteral("B4"), 5}});
        // The first bank alone takes the requested size; the others stay at 30 questions, so the
        // load of one large bank can be set apart from the number of disciplines.
        const int questions = d == 0 ? bankQuestions : 30;
        // Four questions in a row share a topic and carry Ball 1 to 4, and the ten topics start
        // again after 40 questions: q = 5 is topic 1 with Ball 2, q = 41 is topic 0 with Ball 2.
        // PDFStream holds 64 bytes of filler, not a document that can be shown.
        for (int q = 0; q < questions; ++q)
            w.insert(QStringLiteral("LocalTable_DocumentPart"),
                     {{QStringLiteral("uid_bank"), bank},
                      {QStringLiteral("uid_vop"), id(QStringLiteral("scale-vop:%1:%2").arg(d).arg(q))},
                      {QStringLiteral("idvop"), q + 1},
                      {QStringLiteral("Tema"), QStringLiteral("Тема %1").arg(q / 4 % 10)},
                      {QStringLiteral("PravOtv"), QStringLiteral("A")},
                      {QStringLiteral("typeshab"), 100},
                      {QStringLiteral("Ball"), q % 4 + 1},
                      {QStringLiteral("PDFStream"), QByteArray(64, 'x')}});
    }
    // The IKS counts up from 3000000, so student s can be signed in by a number known beforehand.
    for (int s = 0; s < students; ++s)
        w.insert(QStringLiteral("TableStudent"),
                 {{QStringLiteral("uid_stud"), id(QStringLiteral("scale-stud:%1").arg(s))},
                  {QStringLiteral("id_stud"), s + 1},
                  {QStringLiteral("iks"), QString::number(3000000 + s)},
                  {QStringLiteral("fam_ru"), QStringLiteral("Студент%1").arg(s)},
                  {QStringLiteral("uid_otdelenie"), department},
                  {QStringLiteral("uid_semestr"), semester}});
    // Goes through the students first and then on to the next discipline: with 100 students,
    // result 250 belongs to student 50 and discipline 2. Beyond students times disciplines the
    // pairs start to repeat. The bank and the discipline use the same index, so they belong
    // together.
    for (int r = 0; r < results; ++r)
        w.insert(QStringLiteral("LocalTable_Res"),
                 {{QStringLiteral("uid_stud"), id(QStringLiteral("scale-stud:%1").arg(r % students))},
                  {QStringLiteral("uid_bank"), banks[(r / students) % disciplines]},
                  {QStringLiteral("uid_semestr"), semester},
                  {QStringLiteral("uid_tip_atest"), attestation},
                  {QStringLiteral("uid_dis"), id(QStringLiteral("scale-dis:%1").arg((r / students) % disciplines))},
                  {QStringLiteral("kv"), 50},
                  {QStringLiteral("kp"), 40.0},
                  {QStringLiteral("sb"), 100},
                  {QStringLiteral("nb"), 80.0},
                  {QStringLiteral("procentv"), 80.0},
                  {QStringLiteral("procentb"), 80.0},
                  {QStringLiteral("ocenkav"), QStringLiteral("хорошо")},
                  {QStringLiteral("ocenkab"), QStringLiteral("хорошо")},
                  {QStringLiteral("detailres"), QByteArray(2000, 'd')}});
    session->runScript(QStringLiteral("COMMIT;"));
}
