#include "sign_in_policy.h"

#include "journal_keeper.h"
#include "student/student_context.h"
#include "data/credentials_file.h"
#include "records/client_log.h"

#include <QDebug>

std::vector<ResumeStep> resumePlan(const std::vector<JournaledTest> &tests, const SemesterRecord &semester,
                                   const ResultSet &today)
{
    std::vector<ResumeStep> plan;
    for (const JournaledTest &test : tests) {
        const JournaledFateAndRow fate = fateOf(test, semester, today);
        switch (fate.fate) {
        case JournaledFate::AlreadySaved:
        case JournaledFate::Outdated:
            plan.push_back({ResumeStep::Action::Discard, &test, fate.row});
            break;
        case JournaledFate::NotToday:
            plan.push_back({ResumeStep::Action::Tell, &test, fate.row});
            break;
        case JournaledFate::Resume:
            plan.push_back({ResumeStep::Action::Resume, &test, fate.row});
            break;
        }
    }
    return plan;
}

SignInPolicy::SignInPolicy(QString programFolder) : programFolder_(std::move(programFolder)) {}

Result<Credentials> SignInPolicy::credentials() const
{
    Result<Credentials> credentials = loadCredentials(programFolder_);
    return credentials;
}

std::optional<Outcome> SignInPolicy::credentialsExposure() const
{
    return credentialsExposureWarning(programFolder_ + QString::fromUtf16(kCredentialsFileName));
}

Result<StudyContext> SignInPolicy::connect(MainConnection &connection, Credentials credentials, StudyContext context)
{
    connection.setCredentials(std::move(credentials));
    MainConnection::Scope scope(connection); // one login for the settings read at connect
    if (const Status proven = connection.connect(); !proven)
        return proven.failure();
    return reloadWorkContext(connection, std::move(context));
}

std::optional<Outcome> SignInPolicy::refusal() const
{
    if (context_.attestation.uid_tip_atest.isEmpty())
        return Outcome(OutcomeCode::ExamNoAttestation);
    return std::nullopt;
}

void SignInPolicy::admit(SignedInStudent student, SemesterRecord semester)
{
    context_.semester = std::move(semester);
    signedIn_ = std::move(student);
    qCInfo(logSignIn).noquote() << "sign-in: IKS" << signedIn_->student.iks << "student" << signedIn_->student.uid_stud;
}

void SignInPolicy::signOut()
{
    if (signedIn_)
        qCInfo(logSignIn).noquote() << "sign-out: IKS" << signedIn_->student.iks;
    signedIn_.reset();
}
