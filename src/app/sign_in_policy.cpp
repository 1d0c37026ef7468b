#include "sign_in_policy.h"

#include "session/journal_keeper.h"
#include "student/student_context.h"

// Steps keep the order of the tests and point into that vector, so it must outlive the plan
// unchanged. Several steps may say Resume.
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

SignInPolicy::SignInPolicy(QString programFolder, MainConnection &connection, Messenger &messenger)
    : programFolder_(std::move(programFolder)), connection_(connection), messenger_(messenger)
{
}

bool SignInPolicy::connect()
{
    std::optional<Credentials> credentials = loadCredentials(programFolder_, messenger_);
    if (!credentials)
        return false;
    connection_.setCredentials(std::move(*credentials));
    // One login for the settings read at connect.
    MainConnection::Scope scope(connection_);
    Result<bool> reloaded = Failure{};
    if (const Status proven = connection_.connect(); !proven)
        reloaded = proven.failure();
    else
        reloaded = reloadContext();
    if (!reloaded)
        messenger_.error(reloaded.error());
    return reloaded.ok();
}

Result<bool> SignInPolicy::reloadContext()
{
    Result<StudyContext> reloaded = reloadWorkContext(connection_, context_);
    if (!reloaded)
        return reloaded.failure();
    context_ = std::move(*reloaded);
    return context_.work.checkControlDate;
}

// Judges the context last set, so setContext() has to come first.
QString SignInPolicy::refusal() const
{
    return context_.attestation.uid_tip_atest.isEmpty() ? kNoAttestationMessage : QString();
}

Status SignInPolicy::admit(SignedInStudent student)
{
    Result<SemesterRecord> semester = loadCurrentSemester(connection_, student.student.num_kurs);
    if (!semester)
        return semester.failure();
    context_.semester = std::move(*semester);
    signedIn_ = std::move(student);
    return Done{};
}
