#pragma once
// The random draw of a test's questions from a bank's candidates, by point level
// ("по предмету") or by topic and level ("по темам").

#include "records/test_question.h"
#include "topic_quotas.h"

#include <QRandomGenerator>
#include <QSet>

#include <array>
#include <optional>

inline const QString kBySubject = QStringLiteral("по предмету");
inline const QString kByTopics = QStringLiteral("по темам");

// Questions of 1..4 points, index 0..3: what to draw (B), what was drawn (SelB) and the bound of
// the repeat rule (CountB).
struct LevelCounts
{
    std::array<int, 4> target{};
    std::array<int, 4> drawn{};
    std::array<int, 4> bound{};
};

// The counts of one topic of the template; the topic in lower case.
struct TopicCounts : LevelCounts
{
    QString topic;
};

class QuestionDraw
{
public:
    // kind: the template's selection kind (nameviborka_ru).
    QuestionDraw(QString kind, std::vector<Candidate> candidates);

    // Removes the candidates of every topic whose four quotas are 0 (by topics only). Fails, as
    // the next two do, when the document is damaged.
    Status dropUnwantedTopics(const QVariant &detailViborka);
    // The discipline's targets from the template's B1..B4 and CountB1..CountB4.
    void setSubjectTargets(const std::array<int, 4> &b, const std::array<int, 4> &countb);
    // The topics' targets, one per entry of the document.
    Status setTopicTargets(const QVariant &detailViborka);
    // By topics, after setSubjectTargets: fails when the document's topics cannot give the subject
    // targets.
    Status requireReachableTargets(const QVariant &detailViborka);
    // Draws until every subject target is reached. Returns false, keeping what was drawn, when
    // the candidates left cannot reach the targets: the draw would never end.
    bool drawQuestions(QRandomGenerator &random);
    // Why a test of these questions (identifiers in test order) is not one this draw could have
    // made, for the operator to read; none when it is. Each question meets the acceptance of a random
    // pick; the draw may not be over before the last and must be after it. A question the bank
    // lists more than once may come again, whatever the repeat rule's bound was (which listing the
    // draw happened to mark decides it). On a draw not drawn yet.
    std::optional<Outcome> replay(const std::vector<QString> &ids);

    const std::vector<Candidate> &candidates() const { return candidates_; }
    const std::vector<TestQuestion> &drawn() const { return drawn_; }
    std::vector<TestQuestion> takeDrawn() { return std::move(drawn_); }
    const std::optional<LevelCounts> &subjectCounts() const { return subject_; }
    const std::vector<TopicCounts> &topicCounts() const { return topics_; }

private:
    // Whether a candidate would be taken, and against which topic (by topics); no change.
    struct Decision
    {
        bool take = false;
        int topic = -1;
    };
    Decision decide(const QString &id, const QString &topic, int points) const;
    // Takes the decision: the topic's count goes up when it is taken.
    bool mayTake(const QString &id, const QString &topic, int points);
    // The candidate at pick, accepted, goes into the test.
    void take(int pick);
    bool anyCandidateAcceptable() const;
    bool targetsReached() const;
    int drawnAtLevel(int points) const;
    int candidatesAtLevel(int points) const;
    int drawnInTopic(const QString &topic, int points) const;
    int candidatesInTopic(const QString &topic, int points) const;
    // A question the bank lists more than once is marked and taken at its first listing.
    int firstListing(const QString &id) const;
    const Result<std::vector<TopicQuota>> &quotas(const QVariant &detailViborka);

    struct ParsedQuotas
    {
        QVariant document;
        Result<std::vector<TopicQuota>> entries;
    };
    std::optional<ParsedQuotas> parsed_;

    QString kind_;
    std::vector<Candidate> candidates_;
    std::vector<TestQuestion> drawn_;
    std::optional<LevelCounts> subject_;
    std::vector<TopicCounts> topics_;
    QSet<QString> drawnIds_; // upper case
    bool replaying_ = false;
};

// A drawn candidate as the question numbered position of the test.
TestQuestion testQuestionOf(const BankQuestion &candidate, int position);
