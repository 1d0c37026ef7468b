#include "exam_engine.h"

#include "data/credentials_file.h"
#include "records/client_log.h"
#include "student/sign_in.h"
#include "student/student_context.h"

#include <QTimer>

ExamEngine::ExamEngine(const ClientSetup &setup, DatabaseFactory database, QObject *parent)
    : QObject(parent), setup_(setup), database_(std::move(database)), signIn_(setup_.programFolder),
      journal_(setup_.journalFolder), kept_(database_, journal_), documents_(database_)
{
    journal_.onProblem = [this](const Outcome &o) { fail(o); };
    // A reply that failed by a programming error is told like any failure, and the engine goes on.
    for (Replies *replies : {&database_.replies(), &journal_.replies()})
        connect(replies, &Replies::unexpectedFailure, this, &ExamEngine::failure);
    connect(&kept_, &PendingStore::stored, this, [this](const PendingResult &result, const SaveOutcome &outcome) {
        const auto [prepared, timeUp] = preparedFromPending(result);
        tellKeptResult(result, Outcome(resultSummary(prepared, outcome, timeUp)), ExamEnd::Stored);
    });
    connect(&kept_, &PendingStore::setAside, this, [this](const PendingResult &result) {
        tellKeptResult(result, Outcome(setAsideSummary(result.discipline)), ExamEnd::SetAside);
    });
    connect(&kept_, &PendingStore::refused, this, [this](const PendingResult &result, const Outcome &why) {
        Outcome refused(OutcomeCode::ExamKeptResultRefused, {result.discipline, result.studentName});
        refused.causes.push_back(why);
        fail(refused);
    });
    connect(&clock_, &TestClock::ticked, this, [this] { ticked(); });
    connect(&clock_, &TestClock::timeUp, this, [this] { timeIsUp(); });
    connect(&documents_, &DocumentLoader::arrived, this, [this](int row) { documentHere(row); });
    connect(&documents_, &DocumentLoader::partsNamed, this, [this](const QStringList &names) {
        if (test_)
            Q_EMIT partsNamed(test_->discipline().uid_bank, names);
    });
    QTimer::singleShot(0, this, [this] { storeKeptResults(); });
}

ExamEngine::~ExamEngine() = default;

void ExamEngine::setState(ExamState state)
{
    if (state_ == state)
        return;
    state_ = state;
    Q_EMIT stateChanged(state);
}

void ExamEngine::beginWait()
{
    if (waits_++ == 0)
        Q_EMIT waitingChanged(true);
}

void ExamEngine::endWait()
{
    if (waits_ > 0 && --waits_ == 0)
        Q_EMIT waitingChanged(false);
}

bool ExamEngine::busy() const
{
    return waits_ > 0 || database_.busy() || journal_.asking();
}

void ExamEngine::connectToDatabase()
{
    signOut();
    Result<Credentials> credentials = signIn_.credentials();
    if (!credentials) {
        fail(credentials.failure());
        return;
    }
    // Said to the operator, not the student: the client works on, but any account may copy the password.
    if (const std::optional<Outcome> exposure = signIn_.credentialsExposure())
        Q_EMIT operatorWarning(*exposure);
    setState(ExamState::Connecting);
    await([credentials = std::move(*credentials),
           context = signIn_.context()](MainConnection &c) { return SignInPolicy::connect(c, credentials, context); },
          [this](Result<StudyContext> connected) {
              if (state_ != ExamState::Connecting)
                  return;
              if (!connected) {
                  setState(ExamState::Disconnected);
                  fail(connected.failure());
                  return;
              }
              signIn_.setContext(std::move(*connected));
              if (const std::optional<Outcome> refusal = signIn_.refusal()) {
                  signOut();
                  notify(*refusal);
                  return;
              }
              setState(ExamState::Connected);
              Q_EMIT signInWanted();
          });
}

void ExamEngine::signIn(const QString &iks, const QString &surname)
{
    if (state_ != ExamState::Connected)
        return;
    await(
        [iks, surname](MainConnection &c) -> Result<SignedInStudent> {
            SignInCheck check;
            const SignInCheck::Report out = check.check(c, iks, surname);
            if (std::optional<SignedInStudent> student = check.accept(iks))
                return *student;
            return out.message ? *out.message : Failure(OutcomeCode::SignInNotConfirmed);
        },
        [this](const Result<SignedInStudent> &student) {
            if (state_ != ExamState::Connected)
                return;
            if (!student) {
                fail(student.failure());
                return;
            }
            admit(*student);
        });
}

void ExamEngine::checkSignIn(const QString &iks, const QString &surname)
{
    if (state_ != ExamState::Connected)
        return;
    // The check's rows go to the worker and back with it: "Продолжить" reads them.
    await(
        [check = signInCheck_, iks, surname](MainConnection &c) mutable {
            SignInCheck::Report out = check.check(c, iks, surname);
            return std::make_pair(std::move(out), std::move(check));
        },
        [this](std::pair<SignInCheck::Report, SignInCheck> checked) {
            if (state_ != ExamState::Connected)
                return;
            signInCheck_ = std::move(checked.second);
            Q_EMIT signInChecked(checked.first);
        });
}

void ExamEngine::continueSignIn(const QString &iks)
{
    if (state_ != ExamState::Connected)
        return;
    const std::optional<SignedInStudent> student = signInCheck_.accept(iks);
    if (!student) {
        // "Продолжить" stays enabled after a check that did not pass, but nobody signs in.
        if (!iks.trimmed().isEmpty() && !signInCheck_.passed())
            fail(Outcome(OutcomeCode::SignInNotConfirmed));
        return;
    }
    signInCheck_.close();
    Q_EMIT signInAccepted();
    admit(*student);
}

void ExamEngine::admit(const SignedInStudent &student)
{
    if (state_ != ExamState::Connected)
        return;
    takeStudent(student);
}

void ExamEngine::takeStudent(const SignedInStudent &student)
{
    beginWait();
    journal_.takeStudent(student.student.uid_stud, [this, student](bool taken) {
        endWait();
        if (state_ != ExamState::Connected)
            return;
        if (taken) {
            readSemester(student);
            return;
        }
        signOut();
        fail(Outcome(OutcomeCode::JournalStudentBusy));
    });
}

void ExamEngine::readSemester(const SignedInStudent &student)
{
    // One login for the student's semester and results.
    await(
        [student,
         context = signIn_.context()](MainConnection &c) -> Result<std::pair<SemesterRecord, Result<ResultSet>>> {
            MainConnection::Scope scope(c);
            Result<SemesterRecord> semester = loadCurrentSemester(c, student.student.num_kurs);
            if (!semester)
                return semester.failure();
            const Result<ResultSet> history = c.query(
                Statement::ResultsHistory, {{QStringLiteral("uid_stud"), student.student.uid_stud},
                                            {QStringLiteral("uid_semestr"), semester->uid_semestr},
                                            {QStringLiteral("uid_tip_atest"), context.attestation.uid_tip_atest}});
            // A history that cannot be read leaves the list empty; the student is in all the same.
            return std::make_pair(std::move(*semester), history);
        },
        [this, student](const Result<std::pair<SemesterRecord, Result<ResultSet>>> &read) { admitted(student, read); });
}

void ExamEngine::admitted(const SignedInStudent &student,
                          const Result<std::pair<SemesterRecord, Result<ResultSet>>> &read)
{
    if (state_ != ExamState::Connected)
        return;
    if (!read) {
        journal_.releaseStudent();
        signOut();
        fail(read.failure());
        return;
    }
    signIn_.admit(student, read->first);
    setState(ExamState::SignedIn);
    Q_EMIT signedInChanged(signIn_.student(), signIn_.context());
    if (read->second)
        Q_EMIT historyRead(*read->second);
    else
        fail(read->second.failure());
    resumeUnfinished();
}

void ExamEngine::signOut()
{
    if (signIn_.isSignedIn())
        journal_.releaseStudent();
    if (test_)
        endTest();
    clock_.pause();
    closeAfterSave_ = false;
    signIn_.signOut();
    signInCheck_ = SignInCheck();
    today_ = {};
    if (state_ != ExamState::Disconnected) {
        // The next student's connect logs in afresh.
        database_.post([](MainConnection &c) { c.dropConnection(); });
    }
    setState(ExamState::Disconnected);
}

void ExamEngine::refreshHistory()
{
    readHistory(false);
}

void ExamEngine::readHistory(bool afterStore)
{
    if (!signIn_.isSignedIn())
        return;
    const StudyContext &context = signIn_.context();
    database_.submit(
        this,
        [params = Params{{QStringLiteral("uid_stud"), signIn_.student().student.uid_stud},
                         {QStringLiteral("uid_semestr"), context.semester.uid_semestr},
                         {QStringLiteral("uid_tip_atest"), context.attestation.uid_tip_atest}}](MainConnection &c) {
            return c.query(Statement::ResultsHistory, params);
        },
        [this, afterStore](const Result<ResultSet> &rows) {
            if (!signIn_.isSignedIn())
                return;
            // A list that fails to load stays empty.
            Q_EMIT historyRead(rows ? *rows : ResultSet{});
            if (!rows) {
                Outcome failed(OutcomeCode::ExamHistoryNotRefreshed,
                               {afterStore ? QStringLiteral("stored") : QString()});
                failed.causes.push_back(rows.failure());
                notify(failed);
            }
        });
}

void ExamEngine::afterTest(ExamEnd end)
{
    Q_EMIT testEnded(end);
    // A kept result ends the test for good once it is stored: the student stays until then.
    if (end == ExamEnd::Kept)
        return;
    // The summary was told: the next student at this workstation must not see this one's card.
    if (setup_.kiosk) {
        QTimer::singleShot(0, this, [this] { signOut(); });
        return;
    }
    // The row is stored (or another one was): a history that cannot be read now is no failure of the test.
    readHistory(end == ExamEnd::Stored);
}

void ExamEngine::storeKeptResults()
{
    if (const auto journal = AnswerJournal::readAll(setup_.journalFolder); !journal || journal->pending.empty())
        return;
    // A file that cannot be read is said at connect; until then the results wait.
    const Result<Credentials> read = readCredentials(setup_.programFolder);
    if (!read)
        return;
    database_.post([credentials = *read](MainConnection &c) { c.setCredentials(credentials); });
    kept_.storeAll();
}

void ExamEngine::tellKeptResult(const PendingResult &result, const Outcome &what, std::optional<ExamEnd> end)
{
    const auto mine = [&] { return signIn_.isSignedIn() && signIn_.student().student.uid_stud == result.uidStud; };
    // Only a student between tests has their work end with it: a test begun meanwhile goes on.
    const auto idle = [&] { return mine() && state_ == ExamState::SignedIn && !test_; };
    if (mine()) {
        const bool endsWork = end && idle();
        notify(what);
        // The notice may have held its own event loop: the student may have moved on meanwhile.
        if (endsWork && idle())
            afterTest(*end);
        return;
    }
    Outcome ofOther(OutcomeCode::ExamKeptResultOfOther, {result.studentName, result.iks});
    ofOther.causes.push_back(what);
    notify(ofOther);
}
