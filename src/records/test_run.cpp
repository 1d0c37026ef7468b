#include "test_run.h"

#include <algorithm>
#include <limits>

namespace {

qint64 limitProduct(const DisciplineRecord &discipline)
{
    return qint64(discipline.timer_vop) * discipline.allvop;
}

} // namespace

qint32 timeLimitSeconds(const DisciplineRecord &discipline)
{
    return qint32(limitProduct(discipline));
}

bool timeLimitSound(const DisciplineRecord &discipline)
{
    const qint64 seconds = limitProduct(discipline);
    return discipline.timer_vop <= 0 || (seconds >= 0 && seconds <= std::numeric_limits<qint32>::max());
}

TestRun::TestRun(DrawnTest test, SignedInStudent taker, WorkSettings settings, QObject *parent)
    : QObject(parent), taker_(std::move(taker)), settings_(settings), discipline_(std::move(test.discipline)),
      questions_(std::move(test.questions))
{
}

int TestRun::unansweredCount() const
{
    return int(
        std::count_if(questions_.begin(), questions_.end(), [](const TestQuestion &q) { return q.answer.isEmpty(); }));
}

void TestRun::setAnswer(int row, const QString &answer)
{
    TestQuestion &q = questions_.at(std::size_t(row));
    if (q.answer == answer)
        return;
    q.answer = answer;
    Q_EMIT answerChanged(row);
}

void TestRun::keepDocument(int row, QByteArray document)
{
    TestQuestion &q = questions_.at(std::size_t(row));
    q.document = std::move(document);
    // Set even for empty bytes, so hasDocument() then holds whatever documentSize says.
    q.fetched = true;
}
