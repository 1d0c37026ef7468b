#include "journal_keeper.h"

#include <stdexcept>

JournaledFate fateOf(const JournaledTest &test, const SessionState &state, const ResultSet &today)
{
    // A semester that cannot be read now says nothing about the entry's age.
    if (!state.semester.uid_semestr.isEmpty()
        && test.discipline.uid_semestr.compare(state.semester.uid_semestr, Qt::CaseInsensitive) != 0)
        return JournaledFate::Outdated;
    for (int r = 0; r < today.rowCount(); ++r) {
        if (today.text(r, u"uid_bank").compare(test.discipline.uid_bank, Qt::CaseInsensitive) != 0)
            continue;
        const QVariant status = today.value(r, u"check_status");
        if (status.isNull())
            return JournaledFate::NotToday;
        if (status.toInt() == 0)
            return JournaledFate::Resume;
        if (status.toInt() == 2)
            return JournaledFate::AlreadySaved;
        return JournaledFate::NotToday;
    }
    return JournaledFate::NotToday;
}

JournalKeeper::JournalKeeper(SessionState &state, const QString &folder) : state_(state), folder_(folder), lock_(folder)
{
}

// writer_ is destroyed first and runs its queue while journal_ and lock_ still exist. Replies
// those jobs post are dropped with replies_, so their callbacks do not run.
JournalKeeper::~JournalKeeper() = default;

bool JournalKeeper::takeStudent()
{
    return lock_.take(state_.student.uid_stud);
}

void JournalKeeper::releaseStudent()
{
    active_ = false;
    lock_.release();
}

QString JournalKeeper::open()
{
    if (journal_)
        return {};
    journal_ = std::make_unique<AnswerJournal>(folder_);
    return journal_->problem();
}

std::vector<JournaledTest> JournalKeeper::unfinished()
{
    open();
    try {
        return journal_->unfinished(state_.student.uid_stud);
    } catch (const std::runtime_error &) {
        return {}; // a journal that fails now is no reason to keep the student out
    }
}

void JournalKeeper::discard(const JournaledTest &test)
{
    try {
        journal_->remove(test.uid_stud, test.discipline.uid_bank);
    } catch (const std::runtime_error &) {
    }
}

template <class F>
void JournalKeeper::write(F &&change)
{
    if (!active_ || !journal_)
        return;
    try {
        change();
    } catch (const std::runtime_error &e) {
        if (problemShown_ || !onProblem)
            return;
        problemShown_ = true;
        onProblem(QStringLiteral("Ход теста не удаётся сохранять на этом компьютере (%1). Тест продолжается, но при сбое "
                                 "программы ответы могут быть потеряны. Сообщите оператору.")
                      .arg(QString::fromUtf8(e.what())));
    }
}

void JournalKeeper::begin(int limitSeconds)
{
    open();
    JournaledTest test;
    test.uid_stud = state_.student.uid_stud;
    test.iks = state_.student.iks;
    test.discipline = state_.discipline;
    test.settings = {state_.secondsPerQuestion, state_.countByPoints, state_.countByQuestions, state_.checkControlDate,
                     state_.trajectory.uid_traj};
    test.limitSeconds = limitSeconds;
    answers_.clear();
    for (int r = 0; r < state_.testQuestions.rowCount(); ++r) {
        test.questions.push_back(state_.testQuestions.at(r));
        answers_.push_back(test.questions.back().VashOtv);
    }
    bank_ = state_.discipline.uid_bank;
    problemShown_ = false;
    active_ = true;
    write([&] { journal_->begin(test); });
}

void JournalKeeper::restore(const JournaledTest &test)
{
    state_.discipline = test.discipline;
    TestTable &table = state_.testQuestions;
    table.open();
    table.clear();
    answers_.clear();
    for (const TestQuestionRow &q : test.questions) {
        table.appendRow(q);
        answers_.push_back(q.VashOtv);
    }
    table.first();
    if (test.currentRow > 0 && test.currentRow < table.rowCount())
        table.setRecNo(test.currentRow + 1);
    bank_ = test.discipline.uid_bank;
    problemShown_ = false;
    active_ = true;
}

void JournalKeeper::answerChanged(int row, int elapsedSeconds)
{
    if (!active_ || row < 0 || std::size_t(row) >= answers_.size())
        return;
    const QString &answer = state_.testQuestions.at(row).VashOtv;
    if (answers_[std::size_t(row)] == answer)
        return; // a cached page, not an answer
    answers_[std::size_t(row)] = answer;
    write([&] { journal_->recordAnswer(state_.student.uid_stud, bank_, row, answer, elapsedSeconds); });
}

void JournalKeeper::progress(int elapsedSeconds, int currentRow, bool durable)
{
    write([&] { journal_->recordProgress(state_.student.uid_stud, bank_, elapsedSeconds, currentRow, durable); });
}

void JournalKeeper::finished()
{
    write([&] { journal_->remove(state_.student.uid_stud, bank_); });
    active_ = false;
}
