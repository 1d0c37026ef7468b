#include "sign_in_policy.h"

#include "session/journal_keeper.h"
#include "student/student_context.h"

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
    connection_.connect();
    reloadContext();
    return true;
}

bool SignInPolicy::reloadContext()
{
    context_.attestation = loadCurrentAttestation(connection_);
    context_.work = loadWorkProcess(connection_);
    return context_.work.checkControlDate;
}

QString SignInPolicy::refusal() const
{
    return context_.attestation.uid_tip_atest.isEmpty() ? kNoAttestationMessage : QString();
}

void SignInPolicy::admit(SignedInStudent student)
{
    signedIn_ = std::move(student);
    context_.semester = loadCurrentSemester(connection_, signedIn_->student.num_kurs);
}
