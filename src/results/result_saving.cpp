#include "result_saving.h"

#include "grading_scale.h"
#include "records/client_log.h"
#include "records/outcome_log.h"
#include "records/display_language.h"
#include "scoring.h"

#include <algorithm>
#include <iterator>

namespace {

// Grades are absent here, since they depend on the scale; storeResult adds those four values.
// Scores kept in hundredths are divided on the way out, so a kpHundredths of 1250 is sent as 12.5.
// The semester, department (uid_kaf) and bank come from the discipline, the speciality and form of
// study from the trajectory.
Params insertParams(const TestRun &test, const Score &score, const QByteArray &detail)
{
    const StudentRecord &s = test.taker().student;
    const TrajectoryRecord &t = test.taker().trajectory;
    const DisciplineRecord &d = test.discipline();
    return {{QStringLiteral("uid_stud"), s.uid_stud},
            {QStringLiteral("id_special"), t.id_special},
            {QStringLiteral("uid_special"), t.uid_special},
            {QStringLiteral("uid_srok"), t.uid_srok},
            {QStringLiteral("id_srok"), t.id_srok},
            {QStringLiteral("uid_form_obuch"), t.uid_form_obuch},
            {QStringLiteral("id_form_obuch"), t.id_form_obuch},
            {QStringLiteral("uid_otdel"), t.uid_otdel},
            {QStringLiteral("id_otdel"), t.id_otdel},
            {QStringLiteral("uid_kaf"), d.uid_kaf},
            {QStringLiteral("id_kaf"), d.id_kaf},
            {QStringLiteral("id_semestrnumber"), d.id_semestrnumber},
            {QStringLiteral("uid_semestr"), d.uid_semestr},
            {QStringLiteral("id_otdelenie"), t.id_otdelenie},
            {QStringLiteral("uid_otdelenie"), t.uid_otdelenie},
            {QStringLiteral("uid_bank"), d.uid_bank},
            {QStringLiteral("id_bank"), d.id_bank},
            {QStringLiteral("uid_traj"), t.uid_traj},
            {QStringLiteral("id_traj"), t.id_traj},
            {QStringLiteral("uid_dis"), d.uid_dis},
            {QStringLiteral("id_disciplina"), d.id_disciplina},
            {QStringLiteral("uid_tip_atest"), d.uid_tip_atest},
            {QStringLiteral("id_tip_atest"), d.id_tip_atest},
            {QStringLiteral("kv"), score.kv},
            {QStringLiteral("kp"), double(score.kpHundredths) / 100},
            {QStringLiteral("sb"), qint64(score.sb)},
            {QStringLiteral("nb"), double(score.nbHundredths) / 100},
            {QStringLiteral("procentvop"), score.procentVop},
            {QStringLiteral("procentball"), score.procentBall},
            {QStringLiteral("oDetailres"), detail},
            {QStringLiteral("is_deleted"), false},
            {QStringLiteral("uid_lang"), d.uid_lang},
            {QStringLiteral("id_lang"), d.id_lang}};
}

// An outcome with nothing stored.
SaveOutcome unsaved(SaveStatus status, Outcome message)
{
    SaveOutcome outcome;
    outcome.status = status;
    outcome.message = std::move(message);
    return outcome;
}

// Nothing stored because a statement failed (said after why); the server may only be out of
// reach for now.
SaveOutcome unreached(const Failure &failure, OutcomeCode why)
{
    Outcome message(why);
    message.causes.push_back(failure);
    SaveOutcome outcome = unsaved(SaveStatus::Failed, std::move(message));
    outcome.serverUnavailable = failure.serverUnavailable;
    if (failure.serverUnavailable) {
        outcome.kept = Outcome(OutcomeCode::ResultKept);
        outcome.kept.causes.push_back(failure);
    }
    return outcome;
}

} // namespace

PreparedResult prepareResult(const TestRun &test)
{
    PreparedResult prepared;
    prepared.score = scoreTest(test.questions());
    prepared.insert = insertParams(test, prepared.score, detailDocument(test.questions()));
    // As the chooser named it to the student.
    prepared.discipline = disciplineName(test.discipline(), languageLetter(test.taker().student.nameotdelenie_ru));
    prepared.countByPoints = test.settings().countByPoints;
    prepared.countByQuestions = test.settings().countByQuestions;
    return prepared;
}

namespace {

SaveOutcome storeOnce(MainConnection &connection, const PreparedResult &result, const QLocale &locale)
{
    const Score &score = result.score;
    MainConnection::Scope scope(connection); // one login for the scale and the insert
    Grades grades;
    // The student reads one message: why nothing was stored, with the driver's line under it.
    const Result<ResultSet> scale = connection.query(Statement::GradingScale);
    if (!scale)
        return unreached(scale.failure(), OutcomeCode::NotSavedScaleUnread);
    if (!scale->isEmpty()) {
        const Result<std::vector<ScaleBand>> bands = parseScale(scale->value(0, u"razdetail"), locale);
        if (!bands)
            return unsaved(SaveStatus::Failed, Outcome(OutcomeCode::NotSavedScaleValue, bands.failure().args));
        gradeFor(score.procentVop, score.procentBall, grades, *bands);
    }
    if (grades.byQuestions.isEmpty() || grades.byPoints.isEmpty())
        return unsaved(SaveStatus::ScaleWrong, Outcome(OutcomeCode::ScaleGradesNothing));

    bool questionsGradeRead = false, pointsGradeRead = false;
    const double questionsGradePoint = plainDecimal(grades.gradePointByQuestions, locale, &questionsGradeRead);
    const double pointsGradePoint = plainDecimal(grades.gradePointByPoints, locale, &pointsGradeRead);
    if (!questionsGradeRead || !pointsGradeRead)
        return unsaved(SaveStatus::Failed,
                       Outcome(OutcomeCode::NotSavedGradePoint,
                               {questionsGradeRead ? grades.gradePointByPoints : grades.gradePointByQuestions}));
    // Never repeated by itself: a row that reached the database before the connection broke
    // must not be written twice.
    Params insert = result.insert;
    insert.set(QStringLiteral("ocenkav"), grades.byQuestions)
        .set(QStringLiteral("ocenkab"), grades.byPoints)
        .set(QStringLiteral("KGPAB"), pointsGradePoint)
        .set(QStringLiteral("kGPAV"), questionsGradePoint);
    const Result<ResultSet> inserted = connection.command(Statement::InsertResult, insert);
    if (!inserted)
        return unreached(inserted.failure(), OutcomeCode::NotSavedInsertRefused);
    // Another client of the same student stored its result first.
    if (inserted->isEmpty() || inserted->integer(0, u"stored") < 1)
        return unsaved(SaveStatus::AlreadyStored, Outcome(OutcomeCode::ResultAlreadyStored));
    SaveOutcome stored = unsaved(SaveStatus::Stored, {});
    stored.score = score;
    stored.grades = grades;
    return stored;
}

const char *outcomeName(SaveStatus status)
{
    switch (status) {
    case SaveStatus::Stored:
        return "stored";
    case SaveStatus::AlreadyStored:
        return "not stored: a result of the discipline is stored already";
    case SaveStatus::StoredBefore:
        return "stored by an earlier try";
    case SaveStatus::ScaleWrong:
        return "not stored: the grading scale gives no grade";
    case SaveStatus::Failed:
        break;
    }
    return "not stored";
}

} // namespace

SaveOutcome storeResult(MainConnection &connection, const PreparedResult &result, const QLocale &locale)
{
    const QString which = QStringLiteral("student %1, bank %2, discipline «%3»")
                              .arg(result.insert.value(u"uid_stud").toString(),
                                   result.insert.value(u"uid_bank").toString(), result.discipline);
    qCInfo(logSave).noquote() << "save attempt:" << which;
    SaveOutcome outcome = storeOnce(connection, result, locale);
    if (outcome.status == SaveStatus::Stored)
        qCInfo(logSave).noquote() << QStringLiteral("save: stored: %1; grades %2 / %3")
                                         .arg(which, outcome.grades.byQuestions, outcome.grades.byPoints);
    else
        qCWarning(logSave).noquote()
            << QStringLiteral("save: %1: %2").arg(QLatin1String(outcomeName(outcome.status)), which) +
                   (outcome.message == Outcome() ? QString() : u'\n' + logLine(outcome.message));
    return outcome;
}

namespace {

// The row is the one this result makes: the same answers to the same questions, the same score.
bool isRowOf(const ResultSet &rows, int row, const Params &insert)
{
    if (rows.bytes(row, u"detailres") != insert.value(u"oDetailres").toByteArray())
        return false;
    const std::pair<const char16_t *, const char16_t *> measures[] = {{u"kv", u"kv"},
                                                                      {u"kp", u"kp"},
                                                                      {u"sb", u"sb"},
                                                                      {u"nb", u"nb"},
                                                                      {u"procentv", u"procentvop"},
                                                                      {u"procentb", u"procentball"}};
    return std::all_of(std::begin(measures), std::end(measures),
                       [&](const auto &m) { return rows.real(row, m.first) == insert.value(m.second).toDouble(); });
}

} // namespace

SaveOutcome storeFinalResult(MainConnection &connection, const PreparedResult &result)
{
    SaveOutcome outcome = storeResult(connection, result);
    if (outcome.status != SaveStatus::AlreadyStored)
        return outcome;
    const Params &insert = result.insert;
    // The student's results of the row's semester and attestation, as the history lists them.
    const Result<ResultSet> stored = connection.query(
        Statement::ResultsHistory, {{QStringLiteral("uid_stud"), insert.value(u"uid_stud")},
                                    {QStringLiteral("uid_semestr"), insert.value(u"uid_semestr")},
                                    {QStringLiteral("uid_tip_atest"), insert.value(u"uid_tip_atest")}});
    if (!stored)
        return unreached(stored.failure(), OutcomeCode::NotSavedStoredUnread);
    for (int row = 0; row < stored->rowCount(); ++row)
        if (isRowOf(*stored, row, insert)) {
            qCInfo(logSave).noquote() << "save: the result stored is this one's own, written by an earlier try";
            SaveOutcome own = unsaved(SaveStatus::StoredBefore, {});
            own.score = result.score;
            own.grades.byQuestions = stored->text(row, u"ocenkav");
            own.grades.byPoints = stored->text(row, u"ocenkab");
            return own;
        }
    return outcome;
}

Outcome setAsideSummary(const QString &discipline)
{
    return Outcome(OutcomeCode::ResultSetAside, {discipline});
}

Outcome resultSummary(const PreparedResult &result, const SaveOutcome &saved, bool timeUp)
{
    const Score &s = saved.score;
    const auto number = [](auto n) { return QString::number(n); };
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    const auto percent = [](double p) { return QString::number(p, 'g', QLocale::FloatingPointShortest); };
    // The measures the college judges by; both when it names neither.
    const bool both = result.countByPoints == result.countByQuestions;
    return Outcome(OutcomeCode::ResultSummary,
                   {result.discipline, number(s.kpHundredths), number(s.kv), percent(s.procentVop),
                    saved.grades.byQuestions, number(s.nbHundredths), number(s.sb), percent(s.procentBall),
                    saved.grades.byPoints, flag(timeUp), flag(saved.status == SaveStatus::StoredBefore),
                    flag(result.countByQuestions || both), flag(result.countByPoints || both)});
}
