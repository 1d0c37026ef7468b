#include "journal_keeper.h"

#include "journal_reason.h"
#include "records/handoff.h"

#include <stdexcept>

JournaledFateAndRow fateOf(const JournaledTest &test, const SemesterRecord &semester, const ResultSet &today)
{
    // A semester that cannot be read now says nothing about the entry's age.
    if (!semester.uid_semestr.isEmpty() &&
        test.discipline.uid_semestr.compare(semester.uid_semestr, Qt::CaseInsensitive) != 0)
        return {JournaledFate::Outdated};
    for (int r = 0; r < today.rowCount(); ++r) {
        if (today.text(r, u"uid_bank").compare(test.discipline.uid_bank, Qt::CaseInsensitive) != 0)
            continue;
        const QVariant status = today.value(r, u"check_status");
        if (!status.isNull() && status.toInt() == 0)
            return {JournaledFate::Resume, r};
        if (!status.isNull() && status.toInt() == 2)
            return {JournaledFate::AlreadySaved, r};
        return {JournaledFate::NotToday, r};
    }
    return {JournaledFate::NotToday};
}

JournalKeeper::JournalKeeper(QString folder) : folder_(std::move(folder)) {}

JournalKeeper::~JournalKeeper() = default;

template <class T> void JournalKeeper::ask(std::function<T()> job, std::function<void(const T &)> then)
{
    // then stays on this side: what it holds (a wait on the window, say) is never let go on the writer.
    const quint64 id = replies_.expect(
        &replies_, [then = std::move(then)](Replies::Value value) { then(*std::static_pointer_cast<const T>(value)); });
    writer_.post([this, id, job = std::move(job)] { replies_.deliver(id, std::make_shared<T>(job())); });
}

void JournalKeeper::takeStudent(const QString &uidStud, std::function<void(bool taken)> then)
{
    ask<bool>(
        [this, uidStud] {
            if (!lock_)
                lock_ = std::make_unique<StudentLock>(folder_);
            return lock_->take(uidStud);
        },
        [this, uidStud, then = std::move(then)](const bool &taken) {
            if (taken)
                student_ = uidStud;
            then(taken);
        });
}

void JournalKeeper::releaseStudent()
{
    active_ = false;
    student_.clear();
    writer_.post([this] {
        if (lock_)
            lock_->release();
    });
}

std::optional<Outcome> JournalKeeper::open()
{
    settle();
    if (journal_)
        return std::nullopt;
    journal_ = std::make_unique<AnswerJournal>(folder_);
    return journal_->problem();
}

std::vector<JournaledTest> JournalKeeper::unfinished()
{
    open();
    if (student_.isEmpty())
        return {};
    try {
        return journal_->unfinished(student_);
    } catch (const std::runtime_error &) {
        return {}; // a journal that fails now is no reason to keep the student out
    }
}

void JournalKeeper::readUnfinished(
    std::function<void(const std::optional<Outcome> &problem, const std::vector<JournaledTest> &)> then)
{
    using Read = std::pair<std::optional<Outcome>, std::vector<JournaledTest>>;
    ask<Read>(
        [this, student = student_] {
            Read read;
            if (!journal_) {
                journal_ = std::make_unique<AnswerJournal>(folder_);
                read.first = journal_->problem();
            }
            try {
                if (!student.isEmpty())
                    read.second = journal_->unfinished(student);
            } catch (const std::runtime_error &) {
            }
            return read;
        },
        [then = std::move(then)](const Read &read) { then(read.first, read.second); });
}

void JournalKeeper::discard(const JournaledTest &test)
{
    open();
    writer_.post([journal = journal_.get(), student = test.uid_stud, bank = test.discipline.uid_bank] {
        try {
            journal->remove(student, bank);
        } catch (const std::runtime_error &) {
        }
    });
}

QString JournalKeeper::bank() const
{
    return test_ ? test_->discipline().uid_bank : QString();
}

QString JournalKeeper::student() const
{
    return test_ ? test_->taker().student.uid_stud : QString();
}

void JournalKeeper::tell(OutcomeCode problem)
{
    handOver();
    QMetaObject::invokeMethod(
        &replies_,
        [this, problem] {
            takeOver();
            if (onProblem)
                onProblem(Outcome(problem));
        },
        Qt::QueuedConnection);
}

bool JournalKeeper::tryWrite(const Change &change)
{
    try {
        change(*journal_);
        return true;
    } catch (const std::runtime_error &e) {
        qWarning("answer journal: %s", e.what());
        if (!std::exchange(problemShown_, true))
            tell(OutcomeCode::ExamJournalFailing);
        return false;
    }
}

void JournalKeeper::write(Change change)
{
    if (!active_ || !journal_ || !test_)
        return;
    writer_.post([this, change = std::move(change)] { tryWrite(change); });
}

void JournalKeeper::begin(const TestRun &test, int limitSeconds)
{
    open();
    JournaledTest journaled;
    const SignedInStudent &taker = test.taker();
    const WorkSettings &work = test.settings();
    journaled.uid_stud = taker.student.uid_stud;
    journaled.iks = taker.student.iks;
    journaled.studentName = taker.student.fio_ru;
    journaled.discipline = test.discipline();
    journaled.settings = {test.discipline().timer_vop, work.countByPoints, work.countByQuestions, work.checkControlDate,
                          taker.trajectory.uid_traj};
    journaled.limitSeconds = limitSeconds;
    journaled.questions = test.questions();
    journaled.runStarted = QDateTime::currentDateTimeUtc(); // as the clock starts, not when the writer gets to it
    adopt(test);
    write([journaled](AnswerJournal &j) { j.begin(journaled); });
}

void JournalKeeper::adopt(const TestRun &test)
{
    open();
    test_ = &test;
    answers_.clear();
    for (const TestQuestion &q : test.questions())
        answers_.push_back(q.answer);
    active_ = true;
    writer_.post([this] {
        unwritten_.clear();
        problemShown_ = false;
    });
}

void JournalKeeper::resumed(const TestRun &test, qint64 elapsedMs)
{
    adopt(test);
    clockStarted(elapsedMs);
}

void JournalKeeper::clockStarted(qint64 elapsedMs)
{
    write([student = student(), bank = bank(), elapsedMs, at = QDateTime::currentDateTimeUtc()](AnswerJournal &j) {
        j.recordResume(student, bank, elapsedMs, at);
    });
}

void JournalKeeper::answerChanged(int row, qint64 elapsedMs)
{
    if (!active_ || !test_ || row < 0 || std::size_t(row) >= answers_.size() || row >= test_->count())
        return;
    const QString answer = test_->at(row).answer;
    if (answers_[std::size_t(row)] == answer)
        return;
    answers_[std::size_t(row)] = answer;
    // The wall clock is read with the elapsed time: a write that waits for the disk does not look
    // like time the clock did not count.
    write([this, student = student(), bank = bank(), row, answer, elapsedMs,
           at = QDateTime::currentDateTimeUtc()](AnswerJournal &j) {
        if (tryWrite([&](AnswerJournal &) { j.recordAnswer(student, bank, row, answer, elapsedMs, at); }))
            unwritten_.erase(row);
        else
            unwritten_[row] = answer;
    });
}

void JournalKeeper::progress(qint64 elapsedMs, int currentRow, bool durable)
{
    write([this, student = student(), bank = bank(), elapsedMs, currentRow, durable,
           at = QDateTime::currentDateTimeUtc()](AnswerJournal &j) {
        // Named, not bound: clang 14 cannot capture a structured binding.
        for (const auto &entry : std::map<int, QString>(unwritten_)) {
            const int row = entry.first;
            const QString &answer = entry.second;
            if (tryWrite([&](AnswerJournal &) { j.recordAnswer(student, bank, row, answer, elapsedMs, at); }))
                unwritten_.erase(row);
        }
        tryWrite([&](AnswerJournal &) { j.recordProgress(student, bank, elapsedMs, currentRow, durable, at); });
    });
}

void JournalKeeper::finished()
{
    write([student = student(), bank = bank()](AnswerJournal &j) { j.remove(student, bank); });
    active_ = false;
}

template <class F> bool JournalKeeper::tryChange(F &&change, OutcomeCode problem)
{
    open();
    settle();
    try {
        change();
        return true;
    } catch (const std::runtime_error &e) {
        qWarning("answer journal: %s", e.what());
        if (onProblem)
            onProblem(Outcome(problem));
        return false;
    }
}

void JournalKeeper::keepPending(const QString &summary, const Params &insert, std::function<void(bool kept)> then,
                                const QDateTime &finishedAt)
{
    keep(summary, insert, {}, std::move(then), finishedAt);
}

void JournalKeeper::setAsideResult(const QString &summary, const Params &insert, const Outcome &reason,
                                   std::function<void(bool kept)> then)
{
    keep(summary, insert, journalReason(reason), std::move(then), QDateTime::currentDateTimeUtc());
}

void JournalKeeper::keep(const QString &summary, const Params &insert, const QString &rejection,
                         std::function<void(bool kept)> then, const QDateTime &finishedAt)
{
    if (!active_ || !test_) {
        if (test_ && onProblem)
            onProblem(Outcome(OutcomeCode::ExamResultNowhere));
        then(false);
        return;
    }
    const StudentRecord &student = test_->taker().student;
    const PendingResult result{
        student.uid_stud, bank(),     student.iks, student.fio_ru, test_->discipline().namedis_ru,
        summary,          finishedAt, insert,      rejection,      {}};
    ask<bool>(
        [this, result, superseded = journalReason(Outcome(OutcomeCode::JournalSuperseded))] {
            try {
                journal_->keepPending(result, superseded);
                return true;
            } catch (const std::runtime_error &e) {
                qWarning("answer journal: %s", e.what());
                return false;
            }
        },
        [this, then = std::move(then)](const bool &kept) {
            if (kept) {
                active_ = false;
            } else if (onProblem) {
                // Told even after an earlier journal problem: without this copy the result is nowhere.
                onProblem(Outcome(OutcomeCode::ExamResultNowhere));
            }
            then(kept);
        });
}

std::vector<PendingResult> JournalKeeper::pending()
{
    std::vector<PendingResult> out;
    tryChange([&] { out = journal_->pending(); }, OutcomeCode::ExamPendingUnreadable);
    return out;
}

bool JournalKeeper::hasPending(const QString &uidStud, const QString &uidBank)
{
    return holds([&] { return journal_->hasPending(uidStud, uidBank); });
}

bool JournalKeeper::isSetAside(const QString &uidStud, const QString &uidBank)
{
    return holds([&] { return journal_->isSetAside(uidStud, uidBank); });
}

template <class F> bool JournalKeeper::holds(F &&question)
{
    open();
    settle();
    try {
        return question();
    } catch (const std::runtime_error &) {
        return false; // as with unfinished(): a failing journal keeps nobody out
    }
}

void JournalKeeper::setAside(const JournaledTest &test, const Outcome &why)
{
    const QString reason = journalReason(why);
    qWarning("answer journal: the test of student %s, bank %s is set aside: %s", qPrintable(test.uid_stud),
             qPrintable(test.discipline.uid_bank), qPrintable(reason));
    open();
    writer_.post([this, student = test.uid_stud, bank = test.discipline.uid_bank, reason] {
        try {
            journal_->setAside(student, bank, reason);
        } catch (const std::runtime_error &e) {
            qWarning("answer journal: %s", e.what());
        }
    });
}

void JournalKeeper::dropPending(const QString &uidStud, const QString &uidBank)
{
    open();
    writer_.post([this, uidStud, uidBank] {
        try {
            journal_->dropPending(uidStud, uidBank);
        } catch (const std::runtime_error &e) {
            qWarning("answer journal: %s", e.what());
            tell(OutcomeCode::ExamPendingNotDropped);
        }
    });
}

void JournalKeeper::setAsidePending(const QString &uidStud, const QString &uidBank, const Outcome &why)
{
    open();
    writer_.post([this, uidStud, uidBank, reason = journalReason(why)] {
        try {
            journal_->setAsidePending(uidStud, uidBank, reason);
        } catch (const std::runtime_error &e) {
            qWarning("answer journal: %s", e.what());
            tell(OutcomeCode::ExamPendingNotMarked);
        }
    });
}
