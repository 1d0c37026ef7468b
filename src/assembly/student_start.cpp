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
    row_ = -1;
    const Result<ResultSet> read = connection_.query(Statement::StudentSurname, {{QStringLiteral("iks"), iks}});
    if (!read)
        return read.failure();
    const ResultSet &surname = *read;
    if (surname.isEmpty())
        return Failure(OutcomeCode::StudentUnknown, {iks});
    SignInCheck check;
    const SignInCheck::Report report = check.check(connection_, iks, surname.text(0, u"fam_ru"));
    const std::optional<SignedInStudent> signedIn = check.passed() ? check.accept(iks) : std::nullopt;
    if (!signedIn) {
        // The card's own words for a speciality or course without disciplines come after a message.
        for (const std::optional<Outcome> &said : {report.message, report.specialityNotice, report.courseNotice})
            if (said)
                return *said;
        return Failure(OutcomeCode::StudentCannotSignIn);
    }
    signedIn_ = *signedIn;
    DisciplineChooser chooser(signedIn_, context_, controlDates);
    const Status loaded = chooser.load(connection_);
    context_ = chooser.context();
    if (!loaded)
        return loaded;
    rows_ = chooser.rows();
    for (int r = 0; r < rows_.rowCount(); ++r) {
        if (rows_.text(r, u"uid_dis").compare(uidDis, Qt::CaseInsensitive) != 0)
            continue;
        if (rows_.value(r, u"check_status").toInt() != 0)
            return Failure(OutcomeCode::DisciplineRefused, {rows_.text(r, u"discheck_ru")});
        row_ = r;
        return Done{};
    }
    return Failure(OutcomeCode::DisciplineNotListed);
}

Result<StartResult> StudentStart::start(QRandomGenerator &random)
{
    return startTest(connection_, rows_, row_, random);
}
