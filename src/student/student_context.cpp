#include "student_context.h"

namespace {

// The record a one-row statement fills; an empty one when the statement answers no row.
template <class Record, class Fill>
Result<Record> recordOf(MainConnection &connection, Statement statement, const Params &params, Fill fill)
{
    // A failed query is passed on as a failure, whereas an answer without rows is a success with
    // the record's initial values. fill runs only when there is a row, which is why the lambdas
    // below may read row 0 unchecked.
    const Result<ResultSet> rows = connection.query(statement, params);
    if (!rows)
        return rows.failure();
    Record record;
    if (!rows->isEmpty())
        fill(record, *rows);
    return record;
}

} // namespace

Result<AttestationRecord> loadCurrentAttestation(MainConnection &connection)
{
    return recordOf<AttestationRecord>(connection, Statement::CurrentAttestation, {},
                                       [](AttestationRecord &a, const ResultSet &r) {
                                           a.id_tip_atest = qint32(r.integer(0, u"id_tip_atest"));
                                           a.uid_tip_atest = r.text(0, u"uid_tip_atest");
                                           a.atest_ru = r.text(0, u"atest_ru");
                                           a.atest_kz = r.text(0, u"atest_kz");
                                           a.atest_eng = r.text(0, u"atest_eng");
                                       });
}

Result<WorkSettings> loadWorkProcess(MainConnection &connection)
{
    // With no settings row the caller gets a WorkSettings as constructed, not an error.
    return recordOf<WorkSettings>(connection, Statement::WorkProcess, {}, [](WorkSettings &w, const ResultSet &r) {
        w.countByPoints = r.boolean(0, u"count_on_ball");
        w.countByQuestions = r.boolean(0, u"count_on_vop");
        w.checkControlDate = r.boolean(0, u"check_control_date");
        w.secondsPerQuestion = qint32(r.integer(0, u"timer_vop"));
    });
}

Result<SemesterRecord> loadCurrentSemester(MainConnection &connection, int course)
{
    // The course number is the statement's only parameter, bound by the name num_kurs.
    return recordOf<SemesterRecord>(connection, Statement::CurrentSemester, {{QStringLiteral("num_kurs"), course}},
                                    [](SemesterRecord &s, const ResultSet &r) {
                                        s.id_semestrnumber = qint32(r.integer(0, u"id_semestrnumber"));
                                        s.uid_semestr = r.text(0, u"uid_semestr");
                                        s.term = qint32(r.integer(0, u"term"));
                                    });
}

Result<StudyContext> reloadWorkContext(MainConnection &connection, StudyContext context)
{
    // context is the function's own copy and is changed only after both loads have succeeded, so
    // the caller never gets a new attestation with old work settings. Its other fields come back
    // as they were passed in.
    Result<AttestationRecord> attestation = loadCurrentAttestation(connection);
    if (!attestation)
        return attestation.failure();
    Result<WorkSettings> work = loadWorkProcess(connection);
    if (!work)
        return work.failure();
    context.attestation = std::move(*attestation);
    context.work = *work;
    return context;
}

Measures measuresFor(bool countByPoints, bool countByQuestions)
{
    // Questions win when both flags are set: (true, true) gives ByQuestions, (true, false)
    // ByPoints and (false, false) Keep.
    if (countByQuestions)
        return Measures::ByQuestions;
    return countByPoints ? Measures::ByPoints : Measures::Keep;
}

QString specialityLabel(const TrajectoryRecord &trajectory, DisplayLanguage language)
{
    // None falls to the last branch and takes the Russian name. The code comes first here, so
    // "101" and "Nursing" give "101 - Nursing", while the sign-in card puts the name before the
    // code.
    const QString name = language == DisplayLanguage::Kz    ? trajectory.namespec_kz
                         : language == DisplayLanguage::Eng ? trajectory.namespec_eng
                                                            : trajectory.namespec_ru;
    return trajectory.shifr_special + QStringLiteral(" - ") + name;
}

std::vector<std::pair<QString, QString>> cardValues(const SignedInStudent &signedIn, const SemesterRecord &semester)
{
    // Names and departments come from the student record, the rest of the speciality rows from the
    // trajectory. accept has already copied the department names from the trajectory into the
    // student.
    const StudentRecord &s = signedIn.student;
    const TrajectoryRecord &t = signedIn.trajectory;
    // Rows are matched by name, so this order need not follow cardRows(). All three languages are
    // filled whatever is on show, so a change of language only has to show and hide rows.
    return {
        {QStringLiteral("iks"), s.iks},
        {QStringLiteral("fullName_ru"), s.fio_ru},
        {QStringLiteral("speciality_ru"), specialityLabel(t, DisplayLanguage::Ru)},
        {QStringLiteral("department_ru"), s.nameotdelenie_ru},
        {QStringLiteral("studyPeriod_ru"), t.namesrok_ru},
        {QStringLiteral("studyForm_ru"), t.nameformobuch_ru},
        {QStringLiteral("fullName_kz"), s.fio_kz},
        {QStringLiteral("speciality_kz"), specialityLabel(t, DisplayLanguage::Kz)},
        {QStringLiteral("department_kz"), s.nameotdelenie_kz},
        {QStringLiteral("studyPeriod_kz"), t.namesrok_kz},
        {QStringLiteral("studyForm_kz"), t.nameformobuch_kz},
        {QStringLiteral("fullName_eng"), s.fio_eng},
        {QStringLiteral("speciality_eng"), specialityLabel(t, DisplayLanguage::Eng)},
        {QStringLiteral("department_eng"), s.nameotdelenie_eng},
        {QStringLiteral("studyPeriod_eng"), t.namesrok_eng},
        {QStringLiteral("studyForm_eng"), t.nameformobuch_eng},
        {QStringLiteral("course"), QString::number(s.num_kurs)},
        {QStringLiteral("semester"), QString::number(semester.term)},
    };
}
