#pragma once
// The random draw of a test's questions from the candidate table of a bank, by point level
// ("по предмету") or by topic and level ("по темам"), into the test table.

#include "records/session_state.h"
#include "topic_quotas.h"

#include <QRandomGenerator>
#include <QSet>

#include <optional>

inline const QString kBySubject = QStringLiteral("по предмету");
inline const QString kByTopics = QStringLiteral("по темам");

class QuestionDraw
{
public:
    // Works on the session's candidate, counter and test tables; kind is discipline.nameviborka_ru.
    QuestionDraw(SessionState &state, QString kind);

    // Removes the candidates of every topic whose four quotas are 0 (by topics only).
    void dropUnwantedTopics(const QVariant &detailViborka);
    // The subject counter row from the template's B1..B4 and CountB1..CountB4.
    void fillSubjectCounters(const std::array<int, 4> &b, const std::array<int, 4> &countb);
    // The topic counter rows, one per entry of the document.
    void fillTopicCounters(const QVariant &detailViborka);
    // Draws until every subject target is reached. Returns false, leaving what was drawn,
    // when the candidates left cannot reach the targets: the draw would never end.
    bool drawQuestions(QRandomGenerator &random);

    bool mayTake(const QString &uid, const QString &topic, int points);
    int drawnAtLevel(int points);
    int candidatesAtLevel(const QString &uid, int points);
    int drawnInTopic(const QString &topic, int points);
    int candidatesInTopic(const QString &uid, const QString &topic, int points);

private:
    // Whether a candidate would be taken, and against which topic row (by topics); no change.
    struct Decision
    {
        bool take = false;
        int topicRow = -1;
    };
    Decision decide(const QString &uid, const QString &topic, int ball);
    bool anyCandidateAcceptable();
    bool targetsReached() const;
    const std::vector<TopicQuota> &quotas(const QVariant &detailViborka);

    struct ParsedQuotas
    {
        QVariant document;
        std::vector<TopicQuota> entries;
    };
    std::optional<ParsedQuotas> parsed_;

    SessionState &state_;
    QString kind_;
    QSet<QString> drawnUids_; // upper case
};

// Reads SelB(k), B(k), CountB(k) of a counter row for level k in 1..4.
int &selB(LevelCounters &q, int level);
int quotaSelB(const LevelCounters &q, int level);
int quotaB(const LevelCounters &q, int level);
int quotaCountB(const LevelCounters &q, int level);
