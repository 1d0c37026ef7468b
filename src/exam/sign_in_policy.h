#pragma once
// The signed-in student's side of the client, without its windows: connecting with the program
// folder's credentials, what frames the student's work, who is signed in, and what becomes of
// the tests a crash left in the journal when their student signs in again.

#include "data/connection.h"
#include "journal/answer_journal.h"
#include "records/records.h"

#include <functional>
#include <optional>
#include <vector>

// What the client does with one journaled test of the student who signed in.
struct ResumeStep
{
    enum class Action {
        Discard, // stored already, or of another semester: the entry goes
        Tell,    // its discipline may not be taken today: kept, and the student told
        Resume,  // open today: goes on (the first that can)
    };
    Action action;
    const JournaledTest *test;
    int row = -1; // the discipline's row in today's list
};

// today: the student's eligibility list; semester: their current one (empty when unknown).
std::vector<ResumeStep> resumePlan(const std::vector<JournaledTest> &tests, const SemesterRecord &semester,
                                   const ResultSet &today);

// A journaled test failed the check at its resume and waits for the operator.
inline Outcome setAsideMessage(const QString &discipline)
{
    return Outcome(OutcomeCode::ResumeSetAside, {discipline});
}

class SignInPolicy
{
public:
    explicit SignInPolicy(QString programFolder);

    // The credentials file of the program folder, or why it cannot be used.
    Result<Credentials> credentials() const;
    // When any account of the workstation may read the credentials file: the operator's to mend.
    std::optional<Outcome> credentialsExposure() const;
    // On the database worker: the server proven with credentials, then the attestation and work
    // settings read over the same login.
    static Result<StudyContext> connect(MainConnection &connection, Credentials credentials, StudyContext context);
    // What frames the work from now on: as connect() or a list of disciplines read it.
    void setContext(StudyContext context) { context_ = std::move(context); }
    // Why nobody may sign in now (ExamNoAttestation: none without a current attestation).
    std::optional<Outcome> refusal() const;
    // The student the sign-in let in, with the semester read for them.
    void admit(SignedInStudent student, SemesterRecord semester);
    void signOut();

    bool isSignedIn() const { return signedIn_.has_value(); }
    // The signed-in student; there must be one.
    const SignedInStudent &student() const { return *signedIn_; }
    const StudyContext &context() const { return context_; }

private:
    QString programFolder_;
    std::optional<SignedInStudent> signedIn_;
    StudyContext context_;
};
