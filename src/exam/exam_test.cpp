// The running test: its questions handed out, its answers, its clock, and its end with the save.
#include "exam_engine.h"

#include "records/client_log.h"
#include "results/result_saving.h"
#include "session/bank_parts.h"

QString testOf(const TestRun &test)
{
    return QStringLiteral("IKS %1, discipline «%2», bank %3, %4 questions, limit %5 s")
        .arg(test.taker().student.iks, test.discipline().namedis_ru, test.discipline().uid_bank)
        .arg(test.count())
        .arg(test.limitSeconds());
}

namespace {

// The one rule of what is kept of an answer: a typed one loses its leading and trailing
// whitespace, so that what is judged is what the student could see.
QString storedAnswer(QuestionKind kind, const QString &given)
{
    return kind == QuestionKind::Typed ? given.trimmed() : given;
}

QList<ExamQuestion> questionsOf(const TestRun &test)
{
    QList<ExamQuestion> out;
    for (const TestQuestion &q : test.questions())
        out.push_back({q.position, q.number, q.id, q.topic, q.kind, q.answer, q.hasDocument()});
    return out;
}

} // namespace

void ExamEngine::begin(std::unique_ptr<TestRun> test, qint64 fromMs, int row)
{
    const bool resumed = fromMs >= 0;
    test_ = std::move(test);
    // Every answer reaches the journal the moment the test takes it, however it was given.
    connect(test_.get(), &TestRun::answerChanged, this, [this](int r) { journal_.answerChanged(r, elapsedMs()); });
    focused_ = row;
    frozen_ = false;
    clockFromMs_ = std::max<qint64>(0, fromMs);
    clock_.reset();
    if (resumed)
        journal_.resumed(*test_, clockFromMs_);
    else
        journal_.begin(*test_, test_->limitSeconds());
    setState(ExamState::InTest);
    Q_EMIT testStarted(test_->discipline().uid_bank, questionsOf(*test_), row);
    Q_EMIT answersFrozenChanged(false);
    // The test is local from now on: every document comes in the background.
    documents_.start(test_.get(), row);
    // The time runs once the student can read the first question, not while its document is on
    // its way; a resumed test whose time is up has nothing left to read.
    const qint32 limit = test_->limitSeconds();
    const bool timeUp = limit > 0 && clockFromMs_ >= qint64(limit) * 1000;
    clockWaitsFor_ = test_->at(row).hasDocument() || timeUp ? -1 : row;
    if (clockWaitsFor_ < 0)
        startClock();
    else
        Q_EMIT clockChanged(clock());
}

void ExamEngine::startClock()
{
    const bool waited = std::exchange(clockWaitsFor_, -1) >= 0;
    // The limit comes from the bank's discipline as it stands, not from the workstation's copy.
    clock_.start(test_->limitSeconds(), test_->discipline().timer_vop > 0, clockFromMs_);
    if (waited && clock_.isTicking())
        journal_.clockStarted(clock_.elapsedMs());
    Q_EMIT clockChanged(clock());
    catchUpClock(); // a resumed test may stand at its limit already
}

void ExamEngine::documentHere(int row)
{
    if (!test_)
        return;
    Q_EMIT documentArrived(row, test_->at(row).document);
    if (row == clockWaitsFor_ && state_ == ExamState::InTest)
        startClock();
}

ExamClock ExamEngine::clock() const
{
    if (!test_)
        return {};
    if (clockWaitsFor_ >= 0) {
        const int limit = std::max<qint32>(0, test_->limitSeconds());
        const int elapsed = int(clockFromMs_ / 1000);
        return {elapsed, limit, timeRunningOut(elapsed, limit), false, false, test_->discipline().timer_vop > 0};
    }
    return {clock_.elapsed(),   clock_.limit(),  timeRunningOut(clock_.elapsed(), clock_.limit()),
            clock_.isTicking(), clock_.frozen(), test_->discipline().timer_vop > 0};
}

qint64 ExamEngine::elapsedMs() const
{
    // Until the clock starts the test stands where it began (or was journaled).
    return clockWaitsFor_ >= 0 ? clockFromMs_ : clock_.elapsedMs();
}

void ExamEngine::ticked()
{
    Q_EMIT clockChanged(clock());
    // Each second survives a killed client; every fifth one also a power cut.
    journal_.progress(clock_.elapsedMs(), focusedRow(), clock_.elapsed() % 5 == 0);
}

void ExamEngine::focus(int row)
{
    if (!test_ || row < 0 || row >= test_->count())
        return;
    focused_ = row;
    documents_.focus(row);
    // Until the time runs, it waits for the question the student reads, whichever that is now.
    if (clockWaitsFor_ >= 0 && state_ == ExamState::InTest) {
        clockWaitsFor_ = row;
        if (test_->at(row).hasDocument())
            startClock();
    }
}

void ExamEngine::answer(int row, const QString &text)
{
    if (!test_ || row < 0 || row >= test_->count())
        return;
    catchUpClock();
    if (state_ == ExamState::InTest && !frozen_)
        test_->setAnswer(row, storedAnswer(test_->at(row).kind, text));
    // What is kept, which may differ from what was given (or be the old answer, once frozen).
    Q_EMIT answerChanged(row, test_->at(row).answer);
}

void ExamEngine::freezeAnswers(bool frozen)
{
    frozen_ = frozen;
    Q_EMIT answersFrozenChanged(frozen);
}

void ExamEngine::timeIsUp()
{
    freezeAnswers(true);
    Q_EMIT clockChanged(clock());
    Q_EMIT timeUp();
    finishTest();
}

void ExamEngine::suspend()
{
    checkpoint();
    clock_.pause();
    journal_.stop();
}

void ExamEngine::checkpoint()
{
    if (!journal_.active())
        return;
    if (clock_.isTicking())
        clock_.tick();
    journal_.progress(elapsedMs(), focusedRow(), true);
}

void ExamEngine::catchUpClock()
{
    // The timer ticks once a second: the limit may have passed since its last tick.
    if (clock_.isTicking() && clock_.limit() > 0 && clock_.elapsedMs() >= qint64(clock_.limit()) * 1000)
        clock_.tick();
}

void ExamEngine::finish()
{
    catchUpClock();
    if (!testRunning())
        return;
    // Once the time is up nothing is early: "finish" only saves the frozen answers again.
    if (clock_.frozen())
        finishTest();
    else
        Q_EMIT confirmationWanted(ExamConfirm::FinishEarly,
                                  Outcome(OutcomeCode::ExamFinishEarly, {QString::number(test_->unansweredCount())}));
}

void ExamEngine::finishConfirmed()
{
    finishTest();
}

bool ExamEngine::closeRequested()
{
    catchUpClock();
    if (saving()) {
        // The window closes once the result is stored.
        closeAfterSave_ = true;
        return false;
    }
    if (!testRunning())
        return true;
    Q_EMIT confirmationWanted(ExamConfirm::CloseDuringTest,
                              Outcome(OutcomeCode::ExamFinishEarly, {QString::number(test_->unansweredCount())}));
    return false;
}

void ExamEngine::closeConfirmed()
{
    // The time may have run out while the question was open: then the save is under way or done.
    if (saving()) {
        closeAfterSave_ = true;
        return;
    }
    if (!testRunning()) {
        Q_EMIT closeWanted();
        return;
    }
    closeAfterSave_ = true;
    finishTest();
}

void ExamEngine::finishTest()
{
    clock_.pause();
    if (!testRunning())
        return;
    // While the save runs nothing of the test changes, and closing does not ask again.
    freezeAnswers(true);
    setState(ExamState::Saving);
    Q_EMIT savingChanged(true);
    PreparedResult result = prepareResult(*test_);
    database_.submit(
        this, [result](MainConnection &c) { return storeFinalResult(c, result); },
        [this, result](const SaveOutcome &outcome) { saved(result, outcome); });
}

void ExamEngine::saved(const PreparedResult &result, const SaveOutcome &outcome)
{
    if (!test_ || state_ != ExamState::Saving)
        return;
    const bool timeUp = clock_.frozen();
    if (outcome.status == SaveStatus::AlreadyStored) {
        // Another result of the discipline is stored (from another workstation, say): this one
        // is not, and its answers wait for the operator.
        qCWarning(logSave).noquote() << "result not stored, the database holding another result of the discipline; "
                                        "set aside for the operator:"
                                     << testOf(*test_);
        journal_.setAsideResult(pendingSummaryRecord(result, timeUp), result.insert, Outcome(OutcomeCode::SecondResult),
                                [this, outcome, told = setAsideSummary(result.discipline)](bool kept) {
                                    resultKept(kept, outcome, told, ExamEnd::SetAside);
                                });
        return;
    }
    if (outcome.ended()) {
        journal_.finished();
        endTest();
        // The end of a test is never silent: the student reads what was stored.
        notify(Outcome(resultSummary(result, outcome, timeUp)));
        afterTest(ExamEnd::Stored);
        closeIfWanted();
        return;
    }
    if (!outcome.serverUnavailable) {
        notSaved(outcome);
        return;
    }
    // No server: the answers are final and the result waits in the journal, stored by itself.
    qCInfo(logSave).noquote() << "result kept on this workstation, to be stored when the server answers:"
                              << testOf(*test_);
    journal_.keepPending(pendingSummaryRecord(result, timeUp), result.insert,
                         [this, outcome](bool kept) { resultKept(kept, outcome, outcome.kept, ExamEnd::Kept); });
}

void ExamEngine::resultKept(bool kept, const SaveOutcome &outcome, const Outcome &told, ExamEnd end)
{
    if (state_ != ExamState::Saving)
        return;
    if (!kept) {
        qCWarning(logSave) << "the result could not be kept on this workstation either";
        notSaved(outcome);
        return;
    }
    endTest();
    // The retries run from now on, whatever the window does with the words.
    if (end == ExamEnd::Kept)
        kept_.storeAll();
    notify(told);
    afterTest(end);
    closeIfWanted();
}

void ExamEngine::closeIfWanted()
{
    if (std::exchange(closeAfterSave_, false))
        Q_EMIT closeWanted();
}

void ExamEngine::notSaved(const SaveOutcome &outcome)
{
    closeAfterSave_ = false;
    // Not saved: the questions stay with their answers, so that "finish" can save them again;
    // once the time is up they stay as they were at the limit.
    setState(ExamState::InTest);
    Q_EMIT savingChanged(false);
    freezeAnswers(clock_.frozen());
    clock_.resume();
    fail(outcome.message != Outcome() ? outcome.message : Outcome(OutcomeCode::ExamNotSaved));
}

void ExamEngine::endTest()
{
    const bool wasSaving = saving();
    documents_.stop();
    test_.reset();
    clock_.reset();
    clockWaitsFor_ = -1;
    focused_ = 0;
    frozen_ = false;
    if (signIn_.isSignedIn())
        setState(ExamState::SignedIn);
    if (wasSaving)
        Q_EMIT savingChanged(false);
    Q_EMIT testClosed();
    Q_EMIT clockChanged(clock());
}

void ExamEngine::readPart(const QString &name)
{
    // Only the running test's bank, and only a plain file name: the window asks for nothing else.
    if (!test_ || !isPartFileName(name))
        return;
    const QString bank = test_->discipline().uid_bank;
    // In the background, as the documents are: not a wait of the student's.
    database_.submit(
        this, [bank, name](MainConnection &c) { return findBankPart(c, bank, name); },
        [this, bank, name](const Result<std::optional<BankPart>> &found) {
            ExamPart part{bank, name, std::nullopt, false, {}, {}};
            if (!found)
                part.failure = found.failure();
            else if (*found) {
                part.found = true;
                part.name = (*found)->name;
                part.data = (*found)->data;
            }
            Q_EMIT partRead(part);
        });
}
