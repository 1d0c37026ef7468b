#include "question_draw.h"

#include <algorithm>
#include <numeric>

namespace {

bool validLevel(int points)
{
    return points >= 1 && points <= 4;
}

// Needs points that passed validLevel(): 3 gives index 2, but 0 would wrap round to a huge index.
std::size_t level(int points)
{
    return std::size_t(points - 1);
}

} // namespace

TestQuestion testQuestionOf(const BankQuestion &candidate, int position)
{
    TestQuestion q;
    // Copies only the bank part of the question; the fields TestQuestion adds keep their defaults,
    // apart from the position set next.
    static_cast<BankQuestion &>(q) = candidate;
    q.position = position;
    return q;
}

QuestionDraw::QuestionDraw(QString kind, std::vector<Candidate> candidates)
    : kind_(std::move(kind)), candidates_(std::move(candidates))
{
}

Status QuestionDraw::dropUnwantedTopics(const QVariant &detailViborka)
{
    if (kind_ != kByTopics)
        return Done{};
    const Result<std::vector<TopicQuota>> &entries = quotas(detailViborka);
    if (!entries)
        return entries.failure();
    for (const TopicQuota &entry : *entries) {
        if (entry.b != std::array<int, 4>{})
            continue;
        // Exact text, letter case included; an apostrophe in a topic is only a character here.
        std::erase_if(candidates_, [&](const Candidate &c) { return c.topic == entry.topic; });
    }
    return Done{};
}

const Result<std::vector<TopicQuota>> &QuestionDraw::quotas(const QVariant &detailViborka)
{
    // Pruning and the topic targets read the same document: it is parsed once.
    if (!parsed_ || parsed_->document != detailViborka)
        parsed_ = ParsedQuotas{detailViborka, parseTopicQuotas(detailViborka)};
    return parsed_->entries;
}

void QuestionDraw::setSubjectTargets(const std::array<int, 4> &b, const std::array<int, 4> &countb)
{
    // Drawn counts start again from zero. Until this is called drawQuestions() has nothing to
    // reach and returns true at once.
    subject_ = LevelCounts{b, {}, countb};
}

Status QuestionDraw::setTopicTargets(const QVariant &detailViborka)
{
    const Result<std::vector<TopicQuota>> &entries = quotas(detailViborka);
    if (!entries)
        return entries.failure();
    for (const TopicQuota &entry : *entries) {
        TopicCounts counts;
        counts.target = entry.b;
        counts.bound = entry.countb;
        counts.topic = entry.topic.toLower();
        topics_.push_back(std::move(counts));
    }
    return Done{};
}

Status QuestionDraw::requireReachableTargets(const QVariant &detailViborka)
{
    if (kind_ != kByTopics || !subject_)
        return Done{};
    const Result<std::vector<TopicQuota>> &entries = quotas(detailViborka);
    if (!entries)
        return entries.failure();
    return requireTargetsWithinQuotas(*entries, subject_->target);
}

bool QuestionDraw::targetsReached() const
{
    for (std::size_t k = 0; k < 4; ++k)
        if (subject_->drawn[k] < subject_->target[k])
            return false;
    return true;
}

bool QuestionDraw::drawQuestions(QRandomGenerator &random)
{
    const int n = int(candidates_.size());
    if (!subject_)
        return true;
    drawnIds_.clear();
    for (const TestQuestion &q : drawn_)
        drawnIds_.insert(q.id.toUpper());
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
        const int pick = int(random.bounded(n));
        const Candidate &candidate = candidates_[std::size_t(pick)];
        if (candidate.drawn || !mayTake(candidate.id, candidate.topic.toLower(), candidate.points)) {
            ++misses;
            continue;
        }
        misses = 0;
        take(pick);
    }
    return true;
}

void QuestionDraw::take(int pick)
{
    const Candidate candidate = candidates_[std::size_t(pick)];
    const bool known = drawnIds_.contains(candidate.id.toUpper());
    Candidate &taken = candidates_[std::size_t(known ? firstListing(candidate.id) : pick)];
    taken.drawn = true;
    drawn_.push_back(testQuestionOf(taken, int(drawn_.size()) + 1));
    drawnIds_.insert(taken.id.toUpper());
    if (validLevel(candidate.points))
        ++subject_->drawn[level(candidate.points)];
}

std::optional<Outcome> QuestionDraw::replay(const std::vector<QString> &ids)
{
    if (!subject_ || (kind_ != kBySubject && kind_ != kByTopics))
        return Outcome(OutcomeCode::TemplateMakesNoTest);
    const int least = std::accumulate(subject_->target.begin(), subject_->target.end(), 0);
    replaying_ = true;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const QStringList number{QString::number(i + 1)};
        if (targetsReached())
            return Outcome(OutcomeCode::QuestionBeyondTest, number);
        bool listed = false, free = false;
        int pick = -1;
        for (std::size_t c = 0; c < candidates_.size() && pick < 0; ++c) {
            const Candidate &candidate = candidates_[c];
            if (candidate.id.compare(ids[i], Qt::CaseInsensitive) != 0)
                continue;
            listed = true;
            free = free || !candidate.drawn;
            if (!candidate.drawn && decide(candidate.id, candidate.topic.toLower(), candidate.points).take)
                pick = int(c);
        }
        if (!listed)
            return Outcome(OutcomeCode::QuestionNotInBank, number);
        if (!free)
            return Outcome(OutcomeCode::QuestionRepeated, number);
        if (pick < 0)
            return Outcome(OutcomeCode::QuestionBeyondQuota, number);
        const Candidate &candidate = candidates_[std::size_t(pick)];
        mayTake(candidate.id, candidate.topic.toLower(), candidate.points);
        take(pick);
    }
    if (!targetsReached())
        return Outcome(OutcomeCode::TooFewQuestions, {QString::number(ids.size()), QString::number(least)});
    return std::nullopt;
}

QuestionDraw::Decision QuestionDraw::decide(const QString &id, const QString &topic, int points) const
{
    Decision d;
    const bool known = drawnIds_.contains(id.toUpper());
    if (!validLevel(points))
        return d;
    const std::size_t k = level(points);
    if (kind_ == kBySubject) {
        if (subject_->drawn[k] >= subject_->target[k])
            return d;
        d.take = !known || replaying_ || candidatesAtLevel(points) + drawnAtLevel(points) >= subject_->bound[k];
        return d;
    }
    if (kind_ != kByTopics)
        return d;
    for (std::size_t i = 0; i < topics_.size(); ++i) {
        const TopicCounts &t = topics_[i];
        if (t.topic != topic || t.drawn[k] >= t.target[k])
            continue;
        d.topic = int(i);
        d.take = !known || replaying_ || drawnInTopic(topic, points) + candidatesInTopic(topic, points) >= t.bound[k];
        return d;
    }
    return d;
}

bool QuestionDraw::mayTake(const QString &id, const QString &topic, int points)
{
    const Decision d = decide(id, topic, points);
    if (d.take && d.topic >= 0)
        ++topics_[std::size_t(d.topic)].drawn[level(points)];
    return d.take;
}

bool QuestionDraw::anyCandidateAcceptable() const
{
    // Uses decide() rather than mayTake(), because a scan must not raise topic counts.
    return std::any_of(candidates_.begin(), candidates_.end(), [this](const Candidate &c) {
        return !c.drawn && decide(c.id, c.topic.toLower(), c.points).take;
    });
}

int QuestionDraw::drawnAtLevel(int points) const
{
    return int(std::count_if(drawn_.begin(), drawn_.end(), [&](const TestQuestion &q) { return q.points == points; }));
}

int QuestionDraw::candidatesAtLevel(int points) const
{
    return int(std::count_if(candidates_.begin(), candidates_.end(),
                             [&](const Candidate &c) { return c.points == points && c.drawn; }));
}

int QuestionDraw::drawnInTopic(const QString &topic, int points) const
{
    // The topic compares with letter case: topic is lower case, the stored topic is not.
    return int(std::count_if(drawn_.begin(), drawn_.end(),
                             [&](const TestQuestion &q) { return q.topic == topic && q.points == points; }));
}

int QuestionDraw::candidatesInTopic(const QString &topic, int points) const
{
    return int(std::count_if(candidates_.begin(), candidates_.end(),
                             [&](const Candidate &c) { return c.topic == topic && c.points == points && c.drawn; }));
}

int QuestionDraw::firstListing(const QString &id) const
{
    // Asked only for an identifier already drawn; without a match the result would equal the
    // list's size, which is no valid index.
    const auto found = std::find_if(candidates_.begin(), candidates_.end(),
                                    [&](const Candidate &c) { return c.id.compare(id, Qt::CaseInsensitive) == 0; });
    return int(found - candidates_.begin());
}
