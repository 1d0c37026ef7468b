/*
 * Walks one student from personal number to a started test. find() reads the surname, runs the
 * sign-in check, loads the discipline list and remembers the row that matches; start() then draws
 * for that row. The rows and the row number are shared between the two, so find() has to succeed
 * before start() can do anything.
 */
#include "student_start.h"

#include "discipline_chooser.h"
#include "student/sign_in.h"
#include "student/student_context.h"

StudentStart::StudentStart(MainConnection &connection) : connection_(connection) {}

Status StudentStart::reloadContext()
{
    Result<StudyContext> reloaded = reloadWorkContext(connection_, context_);
    if (!reloaded)
        return reloaded.failure();
    context_ = std::move(*reloaded);
    return Done{};
}

Status StudentStart::find(const QString &iks, const QString &uidDis, bool controlDates)
{
    // Cleared first, so that after any failure below found() is false and start() yields
    // NotStartable.
    row_ = -1;
    const Result<ResultSet> read = connection_.query(Statement::StudentSurname, {{QStringLiteral("iks"), iks}});
    if (!read)
        return read.failure();
    const ResultSet &surname = *read;
    if (surname.isEmpty())
        return Failure{QStringLiteral("студента с ИКС %1 нет в базе данных").arg(iks)};
    SignInCheck check;
    const SignInCheck::Outcome outcome = check.check(connection_, iks, surname.text(0, u"fam_ru"));
    // The student is accepted only once the check has passed; a refusal at either step ends in the
    // messages below.
    const std::optional<SignedInStudent> signedIn = check.passed() ? check.accept(iks) : std::nullopt;
    if (!signedIn) {
        if (!outcome.message.isEmpty())
            return Failure{outcome.message};
        // The card's own words for a speciality or course without disciplines.
        for (const auto &[row, text] : outcome.rows)
            if (!text.isEmpty() && text.startsWith(QStringLiteral("Не найден")))
                return Failure{text};
        return Failure{QStringLiteral("студент не может войти")};
    }
    signedIn_ = *signedIn;
    DisciplineChooser chooser(signedIn_, context_, controlDates);
    const Status loaded = chooser.load(connection_);
    // Taken back before the load is judged, so the chooser's context is kept even when loading
    // fails.
    context_ = chooser.context();
    if (!loaded)
        return loaded;
    rows_ = chooser.rows();
    for (int r = 0; r < rows_.rowCount(); ++r) {
        if (rows_.text(r, u"uid_dis").compare(uidDis, Qt::CaseInsensitive) != 0)
            continue;
        // The first row with this identifier settles the matter: if its status is not 0, later
        // rows are not tried.
        if (rows_.value(r, u"check_status").toInt() != 0)
            return Failure{rows_.text(r, u"discheck_ru")};
        row_ = r;
        return Done{};
    }
    return Failure{QStringLiteral("дисциплины нет среди дисциплин студента в текущей аттестации")};
}

Result<StartResult> StudentStart::start(QRandomGenerator &random)
{
    return startTest(connection_, rows_, row_, random);
}
