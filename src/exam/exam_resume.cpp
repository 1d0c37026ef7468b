// The signed-in student's journaled tests, today's list and the start of a test.
#include "exam_engine.h"

#include "assembly/discipline_chooser.h"
#include "records/client_log.h"
#include "records/outcome_log.h"

void ExamEngine::resumeUnfinished()
{
    beginWait();
    journal_.readUnfinished([this](const std::optional<Outcome> &problem, const std::vector<JournaledTest> &tests) {
        endWait();
        if (problem)
            notify(*problem);
        if (!tests.empty() && state_ == ExamState::SignedIn)
            resumeFrom(tests);
    });
}

void ExamEngine::resumeFrom(std::vector<JournaledTest> tests)
{
    await(
        [today = DisciplineChooser(signIn_.student(), signIn_.context())](MainConnection &c) mutable {
            const Status loaded = today.load(c);
            return std::make_pair(loaded, std::move(today));
        },
        [this, tests = std::move(tests)](std::pair<Status, DisciplineChooser> read) {
            if (state_ != ExamState::SignedIn)
                return;
            signIn_.setContext(read.second.context());
            if (!read.first) {
                Outcome unread(OutcomeCode::ExamResumeListUnread);
                unread.causes.push_back(read.first.failure());
                fail(unread);
                return;
            }
            planResumes(tests, read.second.rows());
        });
}

void ExamEngine::planResumes(const std::vector<JournaledTest> &tests, const ResultSet &today)
{
    bool resumed = false;
    for (const ResumeStep &step : resumePlan(tests, signIn_.context().semester, today)) {
        switch (step.action) {
        case ResumeStep::Action::Discard:
            journal_.discard(*step.test);
            break;
        case ResumeStep::Action::Tell:
            notify(Outcome(OutcomeCode::ExamResumeNotToday, {step.test->discipline.namedis_ru}));
            break;
        case ResumeStep::Action::Resume:
            // One test at a time; another one goes on when its discipline is chosen.
            if (!resumed)
                resumeTest(*step.test, today, step.row);
            resumed = true;
            break;
        }
    }
}

void ExamEngine::resumeTest(const JournaledTest &test, const ResultSet &today, int row)
{
    await([today, row, test](MainConnection &c) { return restoreTest(c, today, row, test); },
          [this, test](Result<RestoredTest> result) { resumeRestored(test, std::move(result)); });
}

void ExamEngine::resumeRestored(const JournaledTest &test, Result<RestoredTest> result)
{
    // Signed out meanwhile, or another test began: this one waits for its next sign-in.
    if (state_ != ExamState::SignedIn || test_)
        return;
    if (!result) {
        fail(result.failure());
        return;
    }
    if (result->outcome == RestoreOutcome::NotStartable)
        return;
    const QString name = result->test.discipline.namedis_ru;
    if (result->outcome == RestoreOutcome::Refused) {
        // Neither resumed nor dropped: a fresh draw with the whole time is the operator's to give.
        journal_.setAside(test, *result->refusal);
        fail(Outcome(OutcomeCode::ResumeSetAside, {name}));
        return;
    }
    const qint64 limit = timeLimitSeconds(result->test.discipline);
    const bool timeUp = limit > 0 && test.elapsedSeconds() >= limit;
    Outcome found(OutcomeCode::ExamResumedTimeUp, QStringList{name});
    if (!timeUp)
        found = Outcome(OutcomeCode::ExamResumed, QStringList{name, QString::number(test.elapsedSeconds())});
    const int row = test.currentRow > 0 && test.currentRow < int(result->test.questions.size()) ? test.currentRow : 0;
    auto run = std::make_unique<TestRun>(std::move(result->test), signIn_.student(), signIn_.context().work);
    const QString student = signIn_.student().student.uid_stud;
    notify(found);
    // The notice may have held its own event loop: signed out or another test begun meanwhile,
    // this one waits for its next sign-in.
    if (state_ != ExamState::SignedIn || test_ || signIn_.student().student.uid_stud != student)
        return;
    qCInfo(logTest).noquote() << "test resumed:" << testOf(*run) << "; elapsed" << test.elapsedMs / 1000
                              << "s, question" << row + 1;
    begin(std::move(run), test.elapsedMs, row);
}

void ExamEngine::choose()
{
    if (state_ != ExamState::SignedIn)
        return;
    await(
        [today = DisciplineChooser(signIn_.student(), signIn_.context())](MainConnection &c) mutable {
            const Status loaded = today.load(c);
            return std::make_pair(loaded, std::move(today));
        },
        [this](std::pair<Status, DisciplineChooser> read) {
            if (state_ != ExamState::SignedIn)
                return;
            // The attestation and settings read with the list frame the work, even when the list failed.
            signIn_.setContext(read.second.context());
            if (!read.first) {
                fail(read.first.failure());
                return;
            }
            today_ = read.second.rows();
            Q_EMIT disciplinesRead(today_);
        });
}

void ExamEngine::start(int row)
{
    if (state_ != ExamState::SignedIn || row < 0 || row >= today_.rowCount())
        return;
    const bool startable = !today_.value(row, u"check_status").isNull() && today_.integer(row, u"check_status") == 0;
    if (startable && resumeInstead(today_, row)) {
        Q_EMIT choiceMade();
        return;
    }
    await([rows = today_, row](MainConnection &c) { return startTest(c, rows, row); },
          [this, choice = choice_](Result<StartResult> result) {
              // The chooser was left meanwhile: the draw is let go.
              if (choice == choice_)
                  started(std::move(result));
          });
}

void ExamEngine::started(Result<StartResult> result)
{
    if (state_ != ExamState::SignedIn)
        return;
    // Whoever keeps the workstation learns why a student could not start, not only the student.
    const auto refused = [this](const Outcome &why) {
        qCWarning(logTest).noquote() << "test not started:" << student().student.iks << logLine(why);
        fail(why);
    };
    if (!result) {
        refused(result.failure());
        return;
    }
    switch (result->outcome) {
    case StartOutcome::NotStartable:
        return;
    case StartOutcome::Incomplete:
        refused(Outcome(OutcomeCode::BankTooSmall));
        return;
    case StartOutcome::Empty:
        notify(Outcome(OutcomeCode::TemplateWithoutQuestions));
        break;
    case StartOutcome::Started:
        break;
    }
    startDrawn(std::move(result->test));
    Q_EMIT choiceMade();
}

void ExamEngine::startDrawn(DrawnTest test)
{
    if (state_ != ExamState::SignedIn || test.questions.empty())
        return;
    auto run = std::make_unique<TestRun>(std::move(test), signIn_.student(), signIn_.context().work);
    qCInfo(logTest).noquote() << "test start:" << testOf(*run);
    begin(std::move(run), -1, 0);
}

bool ExamEngine::resumeInstead(const ResultSet &rows, int row)
{
    if (!signIn_.isSignedIn())
        return false;
    const QString bank = rows.text(row, u"uid_bank");
    const QString student = signIn_.student().student.uid_stud;
    if (journal_.hasPending(student, bank)) {
        notify(Outcome(OutcomeCode::ExamResultWaits));
        return true;
    }
    if (journal_.isSetAside(student, bank)) {
        fail(Outcome(OutcomeCode::ResumeSetAside, {rows.text(row, u"name_dis_ru")}));
        return true;
    }
    for (const JournaledTest &test : journal_.unfinished())
        if (test.discipline.uid_bank.compare(bank, Qt::CaseInsensitive) == 0) {
            resumeTest(test, rows, row);
            return true;
        }
    return false;
}
