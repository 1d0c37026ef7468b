#include "sign_in.h"

#include "student_context.h"

const QStringList &specialityRowNames()
{
    // These names are also put together in check from a stem and a language suffix ("studyForm" +
    // "_kz"), so a renamed row has to change in both places.
    static const QStringList names{
        QStringLiteral("speciality_ru"),   QStringLiteral("studyPeriod_ru"), QStringLiteral("department_ru"),
        QStringLiteral("studyForm_ru"),    QStringLiteral("speciality_kz"),  QStringLiteral("studyPeriod_kz"),
        QStringLiteral("department_kz"),   QStringLiteral("studyForm_kz"),   QStringLiteral("speciality_eng"),
        QStringLiteral("studyPeriod_eng"), QStringLiteral("department_eng"), QStringLiteral("studyForm_eng")};
    return names;
}

bool iksKeyAccepted(QChar key)
{
    const char16_t c = key.unicode();
    return c == 8 || c == 13 || c == u'%' || c == u'\'' || (c >= u'0' && c <= u'9');
}

namespace {

// A failed check must not leave another student's speciality and course on the card.
void clearCard(SignInCheck::Report &out)
{
    for (const QString &row : specialityRowNames())
        out.rows.emplace_back(row, QString());
    out.rows.emplace_back(kCourseRow, QString());
}

} // namespace

SignInCheck::Report SignInCheck::check(MainConnection &connection, const QString &typedIks, const QString &typedSurname)
{
    Report out;
    passed_ = false;
    // A pasted value may carry spaces or a line break the student cannot see.
    const QString iks = typedIks.trimmed();
    const QString surname = typedSurname.trimmed();
    if (iks.isEmpty()) {
        out.message = Failure(OutcomeCode::IksMissing);
        out.focusIks = true;
        clearCard(out);
        return out;
    }
    MainConnection::Scope scope(connection); // one login for the whole check
    // A statement that fails leaves the card as it was, and the student reads why.
    const auto failed = [](const Failure &failure) {
        Report only;
        only.message = failure;
        return only;
    };
    student_ = ResultSet();
    if (!fetch(connection, student_, Statement::StudentByIks,
               {{QStringLiteral("iks"), iks}, {QStringLiteral("fam_ru"), surname}}))
        return failed(lastFailure_);
    if (student_.isEmpty()) {
        out.message = Failure(OutcomeCode::StudentNotFound);
        out.focusIks = true;
        clearCard(out);
        return out;
    }
    trajectory_ = ResultSet();
    if (!fetch(connection, trajectory_, Statement::StudentTrajectory,
               {{QStringLiteral("uid_special"), student_.text(0, u"uid_special")},
                {QStringLiteral("uid_otdelenie"), student_.text(0, u"uid_otdelenie")},
                {QStringLiteral("uid_form_obuch"), student_.text(0, u"uid_form_obuch")},
                {QStringLiteral("uid_srok"), student_.text(0, u"uid_srok")}}))
        return failed(lastFailure_);
    if (trajectory_.isEmpty()) {
        out.specialityError = true;
        out.rows.emplace_back(kCourseRow, QString());
        out.specialityNotice = Outcome(OutcomeCode::SpecialityPlanMissing);
        return out;
    }
    out.specialityError = false;
    const QString shifr = trajectory_.text(0, u"shifr_special");
    for (const QString &suffix : languageSuffixes()) {
        out.rows.emplace_back(QStringLiteral("speciality") + suffix,
                              trajectory_.text(0, QString(QStringLiteral("namespec") + suffix)) + u' ' + shifr);
        out.rows.emplace_back(QStringLiteral("department") + suffix,
                              trajectory_.text(0, QString(QStringLiteral("nameotdelenie") + suffix)));
        out.rows.emplace_back(QStringLiteral("studyPeriod") + suffix,
                              trajectory_.text(0, QString(QStringLiteral("namesrok") + suffix)));
        out.rows.emplace_back(QStringLiteral("studyForm") + suffix,
                              trajectory_.text(0, QString(QStringLiteral("nameformobuch") + suffix)));
    }
    out.rows.emplace_back(kCourseRow, QString());

    course_ = ResultSet();
    if (!fetch(connection, course_, Statement::CourseDisciplines,
               {{QStringLiteral("uid_traj"), trajectory_.text(0, u"uid_traj")},
                {QStringLiteral("uid_semestr_kurs"), student_.text(0, u"uid_semestr")}}))
        return failed(lastFailure_);
    if (course_.isEmpty()) {
        out.courseError = true;
        out.courseNotice = Outcome(OutcomeCode::CourseDisciplinesMissing);
        return out;
    }
    out.courseError = false;
    semesterCourse_ = ResultSet();
    if (!fetch(connection, semesterCourse_, Statement::SemesterCourse,
               {{QStringLiteral("uid_semestr_kurs"), student_.text(0, u"uid_semestr")}}))
        return failed(lastFailure_);
    if (!semesterCourse_.isEmpty())
        out.rows.emplace_back(kCourseRow, QString::number(semesterCourse_.integer(0, u"num_kurs")));
    out.enableContinue = true;
    passed_ = true;
    return out;
}

bool SignInCheck::fetch(MainConnection &connection, ResultSet &rows, Statement statement, const Params &params)
{
    Result<ResultSet> read = connection.query(statement, params);
    if (!read) {
        lastFailure_ = read.failure();
        return false;
    }
    rows = std::move(*read);
    return true;
}

std::optional<SignedInStudent> SignInCheck::accept(const QString &iks) const
{
    // "Продолжить" stays enabled after a later check failed: only a check that passed all three
    // steps, for the student the card shows now, signs anybody in.
    if (iks.trimmed().isEmpty() || !passed_ || trajectory_.isEmpty() || course_.isEmpty())
        return std::nullopt;
    SignedInStudent signedIn;
    StudentRecord &s = signedIn.student;
    // Every read below takes row 0, which exists because a passed check found these sets not
    // empty. Integer columns are narrowed to qint32 to fit the records.
    const ResultSet &st = student_;
    s.uid_stud = st.text(0, u"uid_stud");
    s.id_stud = qint32(st.integer(0, u"id_stud"));
    s.uid_otdelenie = st.text(0, u"uid_otdelenie");
    // The department names come from the trajectory, although the department's uid just above
    // comes from the student row.
    s.nameotdelenie_ru = trajectory_.text(0, u"nameotdelenie_ru");
    s.nameotdelenie_kz = trajectory_.text(0, u"nameotdelenie_kz");
    s.nameotdelenie_eng = trajectory_.text(0, u"nameotdelenie_eng");
    s.uid_special = st.text(0, u"uid_special");
    s.uid_srok = st.text(0, u"uid_srok");
    s.uid_semestr_kurs = st.text(0, u"uid_semestr");
    s.uid_form_obuch = st.text(0, u"uid_form_obuch");
    s.iks = st.text(0, u"iks");
    s.ikt = st.text(0, u"ikt");
    s.fam_ru = st.text(0, u"fam_ru");
    s.ima_ru = st.text(0, u"ima_ru");
    s.otch_ru = st.text(0, u"otch_ru");
    s.fam_kz = st.text(0, u"fam_kz");
    s.ima_kz = st.text(0, u"ima_kz");
    s.otch_kz = st.text(0, u"otch_kz");
    s.fam_eng = st.text(0, u"fam_eng");
    s.ima_eng = st.text(0, u"ima_eng");
    s.otch_eng = st.text(0, u"otch_eng");
    s.fio_ru = st.text(0, u"FIO_ru");
    s.fio_kz = st.text(0, u"FIO_kz");
    s.fio_eng = st.text(0, u"FIO_eng");

    TrajectoryRecord &t = signedIn.trajectory;
    const ResultSet &tr = trajectory_;
    t.uid_traj = tr.text(0, u"uid_traj");
    t.id_traj = qint32(tr.integer(0, u"id_traj"));
    t.uid_special = tr.text(0, u"uid_special");
    t.uid_otdelenie = tr.text(0, u"uid_otdelenie");
    t.id_special = qint32(tr.integer(0, u"id_special"));
    t.id_otdelenie = qint32(tr.integer(0, u"id_otdelenie"));
    t.uid_srok = tr.text(0, u"uid_srok");
    t.id_srok = qint32(tr.integer(0, u"id_srok"));
    t.uid_otdel = tr.text(0, u"uid_otdel");
    t.id_otdel = qint32(tr.integer(0, u"id_otdel"));
    t.uid_form_obuch = tr.text(0, u"uid_form_obuch");
    t.id_form_obuch = qint32(tr.integer(0, u"id_form_obuch"));
    t.shifr_special = tr.text(0, u"shifr_special");
    t.namespec_ru = tr.text(0, u"namespec_ru");
    t.namespec_kz = tr.text(0, u"namespec_kz");
    t.namespec_eng = tr.text(0, u"namespec_eng");
    t.nameotdelenie_ru = tr.text(0, u"nameotdelenie_ru");
    t.nameotdelenie_kz = tr.text(0, u"nameotdelenie_kz");
    t.nameotdelenie_eng = tr.text(0, u"nameotdelenie_eng");
    t.namesrok_ru = tr.text(0, u"namesrok_ru");
    t.namesrok_kz = tr.text(0, u"namesrok_kz");
    t.namesrok_eng = tr.text(0, u"namesrok_eng");
    t.nameformobuch_ru = tr.text(0, u"nameformobuch_ru");
    t.nameformobuch_kz = tr.text(0, u"nameformobuch_kz");
    t.nameformobuch_eng = tr.text(0, u"nameformobuch_eng");
    // Taken from the disciplines, a set known to have a row here; semesterCourse_ may be empty
    // even after a passed check.
    s.num_kurs = qint32(course_.integer(0, u"num_kurs"));
    return signedIn;
}

void SignInCheck::cancel()
{
    // The sets keep their rows, but accept refuses them from now on.
    passed_ = false;
}

void SignInCheck::close()
{
    // passed_ is not changed, yet accept gives nothing afterwards because trajectory_ and course_
    // are empty.
    student_ = trajectory_ = course_ = semesterCourse_ = ResultSet();
}
