#include "question_draw.h"
#include "test_start.h"

int &selB(LevelCounters &q, int level)
{
    switch (level) {
    case 1: return q.SelB1;
    case 2: return q.SelB2;
    case 3: return q.SelB3;
    default: return q.SelB4;
    }
}

int quotaSelB(const LevelCounters &q, int level)
{
    const int values[] = {q.SelB1, q.SelB2, q.SelB3, q.SelB4};
    return values[level - 1];
}

int quotaB(const LevelCounters &q, int level)
{
    const int values[] = {q.B1, q.B2, q.B3, q.B4};
    return values[level - 1];
}

int quotaCountB(const LevelCounters &q, int level)
{
    const int values[] = {q.CountB1, q.CountB2, q.CountB3, q.CountB4};
    return values[level - 1];
}

namespace {

bool validLevel(int ball)
{
    return ball >= 1 && ball <= 4;
}

template <class Table, class Predicate>
int countRows(Table &table, Predicate &&predicate)
{
    int n = 0;
    for (const auto &row : table.allRows())
        n += predicate(row) ? 1 : 0;
    return n;
}

} // namespace

QuestionDraw::QuestionDraw(SessionState &state, QString kind) : state_(state), kind_(std::move(kind)) {}

void QuestionDraw::dropUnwantedTopics(const QVariant &detailViborka)
{
    if (kind_ != kByTopics)
        return;
    const auto &entries = quotas(detailViborka);
    CandidateTable &candidates = state_.candidates;
    for (const TopicQuota &entry : entries) {
        if (entry.b != std::array<int, 4>{})
            continue;
        // Exact text, letter case included; an apostrophe in a topic is only a character here.
        candidates.setFilter([&](const CandidateRow &row) { return row.Tema == entry.topic; });
        candidates.setFiltered(true);
        while (candidates.first())
            candidates.deleteCurrent();
        candidates.setFiltered(false);
        candidates.setFilter({});
    }
}

const std::vector<TopicQuota> &QuestionDraw::quotas(const QVariant &detailViborka)
{
    // Pruning and the topic counters read the same document: it is parsed once.
    if (!parsed_ || parsed_->document != detailViborka)
        parsed_ = ParsedQuotas{detailViborka, parseTopicQuotas(detailViborka, true)};
    return parsed_->entries;
}

void QuestionDraw::fillSubjectCounters(const std::array<int, 4> &b, const std::array<int, 4> &countb)
{
    SubjectCounterRow row;
    row.B1 = b[0], row.B2 = b[1], row.B3 = b[2], row.B4 = b[3];
    row.CountB1 = countb[0], row.CountB2 = countb[1], row.CountB3 = countb[2], row.CountB4 = countb[3];
    state_.subjectCounters.appendRow(row);
}

void QuestionDraw::fillTopicCounters(const QVariant &detailViborka)
{
    for (const TopicQuota &entry : quotas(detailViborka)) {
        TopicCounterRow row;
        row.B1 = entry.b[0], row.B2 = entry.b[1], row.B3 = entry.b[2], row.B4 = entry.b[3];
        row.CountB1 = entry.countb[0], row.CountB2 = entry.countb[1];
        row.CountB3 = entry.countb[2], row.CountB4 = entry.countb[3];
        row.Tema = entry.topic.toLower();
        state_.topicCounters.appendRow(row);
    }
}

bool QuestionDraw::targetsReached() const
{
    const SubjectCounterRow &p = state_.subjectCounters.at(0);
    return p.SelB1 >= p.B1 && p.SelB2 >= p.B2 && p.SelB3 >= p.B3 && p.SelB4 >= p.B4;
}

bool QuestionDraw::drawQuestions(QRandomGenerator &random)
{
    CandidateTable &candidates = state_.candidates;
    TestTable &test = state_.testQuestions;
    const int n = candidates.rowCount();
    if (state_.subjectCounters.rowCount() == 0)
        return true;
    drawnUids_.clear();
    for (const auto &row : test.allRows())
        drawnUids_.insert(row.uid_vop.toUpper());
    int rowid = test.rowCount();
    int misses = 0;
    while (!targetsReached()) {
        // Rejection sampling; after a run of misses, make sure some candidate can still be
        // taken, since nothing changes until one is.
        if (misses >= std::max(n, 16)) {
            if (!anyCandidateAcceptable())
                return false;
            misses = 0;
        }
        if (n == 0)
            return false;
        candidates.setRecNo(int(random.bounded(n)) + 1);
        const CandidateRow candidate = candidates.current();
        if (candidate.SelectedVop || !mayTake(candidate.uid_vop, candidate.Tema.toLower(), candidate.Ball)) {
            ++misses;
            continue;
        }
        misses = 0;
        // The repeat rule's counts may have moved the cursor to the first row of this question.
        candidates.edit().SelectedVop = true;
        candidates.post();
        const CandidateRow &taken = candidates.current();
        test.appendRow(testRowOf(taken, ++rowid));
        drawnUids_.insert(taken.uid_vop.toUpper());
        if (validLevel(candidate.Ball)) {
            auto &p = state_.subjectCounters;
            p.first();
            ++selB(p.edit(), candidate.Ball);
            p.post();
        }
    }
    return true;
}

QuestionDraw::Decision QuestionDraw::decide(const QString &uid, const QString &topic, int ball)
{
    Decision d;
    const bool known = drawnUids_.contains(uid.toUpper());
    if (kind_ == kBySubject) {
        if (!validLevel(ball))
            return d;
        const SubjectCounterRow &p = state_.subjectCounters.at(0);
        if (quotaSelB(p, ball) >= quotaB(p, ball))
            return d;
        d.take = !known || candidatesAtLevel(uid, ball) + drawnAtLevel(ball) >= quotaCountB(p, ball);
        return d;
    }
    if (kind_ != kByTopics)
        return d;
    TopicCounterTable &topics = state_.topicCounters;
    for (int i = 0; i < topics.rowCount(); ++i) {
        const TopicCounterRow &row = topics.at(i);
        if (row.Tema != topic || !validLevel(ball) || quotaSelB(row, ball) >= quotaB(row, ball))
            continue;
        d.topicRow = i;
        d.take = !known || drawnInTopic(topic, ball) + candidatesInTopic(uid, topic, ball) >= quotaCountB(row, ball);
        return d;
    }
    return d;
}

bool QuestionDraw::mayTake(const QString &uid, const QString &topic, int points)
{
    const Decision d = decide(uid, topic, points);
    if (d.take && d.topicRow >= 0) {
        TopicCounterTable &topics = state_.topicCounters;
        topics.setRecNo(d.topicRow + 1);
        ++selB(topics.edit(), points);
        topics.post();
    }
    return d.take;
}

bool QuestionDraw::anyCandidateAcceptable()
{
    const CandidateTable &candidates = state_.candidates;
    for (int i = 0; i < candidates.rowCount(); ++i) {
        const CandidateRow row = candidates.at(i);
        if (!row.SelectedVop && decide(row.uid_vop, row.Tema.toLower(), row.Ball).take)
            return true;
    }
    return false;
}

int QuestionDraw::drawnAtLevel(int points)
{
    return countRows(state_.testQuestions, [&](const TestQuestionRow &r) { return r.Ball == points; });
}

int QuestionDraw::candidatesAtLevel(const QString &uid, int points)
{
    const int n = countRows(state_.candidates,
                            [&](const CandidateRow &r) { return r.Ball == points && r.SelectedVop; });
    state_.candidates.locate(u"uid_vop", uid);
    return n;
}

int QuestionDraw::drawnInTopic(const QString &topic, int points)
{
    // The topic compares with letter case: topic is lower case, the stored topic is not.
    return countRows(state_.testQuestions, [&](const TestQuestionRow &r) { return r.Tema == topic && r.Ball == points; });
}

int QuestionDraw::candidatesInTopic(const QString &uid, const QString &topic, int points)
{
    const int n = countRows(state_.candidates, [&](const CandidateRow &r) {
        return r.Tema == topic && r.Ball == points && r.SelectedVop;
    });
    state_.candidates.locate(u"uid_vop", uid);
    return n;
}
