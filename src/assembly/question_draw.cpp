#include "question_draw.h"

int &selB(TRandomQuota &q, int level)
{
    switch (level) {
    case 1: return q.SelB1;
    case 2: return q.SelB2;
    case 3: return q.SelB3;
    default: return q.SelB4;
    }
}

int quotaSelB(const TRandomQuota &q, int level)
{
    const int values[] = {q.SelB1, q.SelB2, q.SelB3, q.SelB4};
    return values[level - 1];
}

int quotaB(const TRandomQuota &q, int level)
{
    const int values[] = {q.B1, q.B2, q.B3, q.B4};
    return values[level - 1];
}

int quotaCountB(const TRandomQuota &q, int level)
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

void QuestionDraw::ClearNotNeededVopMem(const QByteArray &detailViborka)
{
    if (kind_ != kByTopics)
        return;
    const auto &entries = quotas(detailViborka);
    TVT_TempDetailVib &candidates = state_.oVT_TempDetailVib;
    for (const TopicQuota &entry : entries) {
        if (entry.b != std::array<int, 4>{})
            continue;
        // Exact text, letter case included; an apostrophe in a topic is only a character here.
        candidates.setFilter([&](const TTempDetailVibRow &row) { return row.Tema == entry.tema; });
        candidates.setFiltered(true);
        while (candidates.first())
            candidates.deleteCurrent();
        candidates.setFiltered(false);
        candidates.setFilter({});
    }
}

const std::vector<TopicQuota> &QuestionDraw::quotas(const QByteArray &detailViborka)
{
    // Pruning and the topic counters read the same document: it is parsed once.
    if (!parsed_ || parsed_->document != detailViborka)
        parsed_ = ParsedQuotas{detailViborka, parseTopicQuotas(detailViborka, true)};
    return parsed_->entries;
}

void QuestionDraw::RandomPredmet(const std::array<int, 4> &b, const std::array<int, 4> &countb)
{
    TTempRandomPredmetRow row;
    row.B1 = b[0], row.B2 = b[1], row.B3 = b[2], row.B4 = b[3];
    row.CountB1 = countb[0], row.CountB2 = countb[1], row.CountB3 = countb[2], row.CountB4 = countb[3];
    state_.oVT_TempRandomPredmet.appendRow(row);
}

void QuestionDraw::RandomTema(const QByteArray &detailViborka)
{
    for (const TopicQuota &entry : quotas(detailViborka)) {
        TTempRandomTemaRow row;
        row.B1 = entry.b[0], row.B2 = entry.b[1], row.B3 = entry.b[2], row.B4 = entry.b[3];
        row.CountB1 = entry.countb[0], row.CountB2 = entry.countb[1];
        row.CountB3 = entry.countb[2], row.CountB4 = entry.countb[3];
        row.Tema = entry.tema.toLower();
        state_.oVT_TempRandomTema.appendRow(row);
    }
}

bool QuestionDraw::targetsReached() const
{
    const TTempRandomPredmetRow &p = state_.oVT_TempRandomPredmet.at(0);
    return p.SelB1 >= p.B1 && p.SelB2 >= p.B2 && p.SelB3 >= p.B3 && p.SelB4 >= p.B4;
}

bool QuestionDraw::RandomData(QRandomGenerator &random)
{
    TVT_TempDetailVib &candidates = state_.oVT_TempDetailVib;
    TVT_TempTest &test = state_.oVT_TempTest;
    const int n = candidates.rowCount();
    if (state_.oVT_TempRandomPredmet.rowCount() == 0)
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
        const TTempDetailVibRow candidate = candidates.current();
        if (candidate.SelectedVop || !CheckAdd(candidate.uid_vop, candidate.Tema.toLower(), candidate.Ball)) {
            ++misses;
            continue;
        }
        misses = 0;
        // The repeat rule's counts may have moved the cursor to the first row of this question.
        candidates.edit().SelectedVop = true;
        candidates.post();
        const TTempDetailVibRow &taken = candidates.current();
        TTempTestRow &row = test.append();
        row.rowid = ++rowid;
        row.uid_vop = taken.uid_vop;
        row.idvop = taken.idvop;
        row.Tema = taken.Tema;
        row.TypeVop = taken.TypeVop;
        row.Ball = taken.Ball;
        row.PravOtv = taken.PravOtv;
        row.ZakOtk = taken.ZakOtk;
        row.typeshab = taken.typeshab;
        row.SizePDF = taken.SizePDF;
        test.post();
        drawnUids_.insert(taken.uid_vop.toUpper());
        if (validLevel(candidate.Ball)) {
            auto &p = state_.oVT_TempRandomPredmet;
            p.first();
            ++selB(p.edit(), candidate.Ball);
            p.post();
        }
    }
    return true;
}

QuestionDraw::Decision QuestionDraw::decide(const QString &uid, const QString &tema, int ball)
{
    Decision d;
    const bool known = drawnUids_.contains(uid.toUpper());
    if (kind_ == kBySubject) {
        if (!validLevel(ball))
            return d;
        const TTempRandomPredmetRow &p = state_.oVT_TempRandomPredmet.at(0);
        if (quotaSelB(p, ball) >= quotaB(p, ball))
            return d;
        d.take = !known || FilterCountPredmetDetail(uid, ball) + FilterCountPredmet(ball) >= quotaCountB(p, ball);
        return d;
    }
    if (kind_ != kByTopics)
        return d;
    TVT_TempRandomTema &topics = state_.oVT_TempRandomTema;
    for (int i = 0; i < topics.rowCount(); ++i) {
        const TTempRandomTemaRow &row = topics.at(i);
        if (row.Tema != tema || !validLevel(ball) || quotaSelB(row, ball) >= quotaB(row, ball))
            continue;
        d.topicRow = i;
        d.take = !known || FilterCountTema(tema, ball) + FilterCountTemaDetail(uid, tema, ball) >= quotaCountB(row, ball);
        return d;
    }
    return d;
}

bool QuestionDraw::CheckAdd(const QString &cUid_vop, const QString &cTema, int nBall)
{
    const Decision d = decide(cUid_vop, cTema, nBall);
    if (d.take && d.topicRow >= 0) {
        TVT_TempRandomTema &topics = state_.oVT_TempRandomTema;
        topics.setRecNo(d.topicRow + 1);
        ++selB(topics.edit(), nBall);
        topics.post();
    }
    return d.take;
}

bool QuestionDraw::anyCandidateAcceptable()
{
    const TVT_TempDetailVib &candidates = state_.oVT_TempDetailVib;
    for (int i = 0; i < candidates.rowCount(); ++i) {
        const TTempDetailVibRow row = candidates.at(i);
        if (!row.SelectedVop && decide(row.uid_vop, row.Tema.toLower(), row.Ball).take)
            return true;
    }
    return false;
}

int QuestionDraw::FilterCountPredmet(int nBall)
{
    return countRows(state_.oVT_TempTest, [&](const TTempTestRow &r) { return r.Ball == nBall; });
}

int QuestionDraw::FilterCountPredmetDetail(const QString &cUid_vop, int nBall)
{
    const int n = countRows(state_.oVT_TempDetailVib,
                            [&](const TTempDetailVibRow &r) { return r.Ball == nBall && r.SelectedVop; });
    state_.oVT_TempDetailVib.locate(u"uid_vop", cUid_vop);
    return n;
}

int QuestionDraw::FilterCountTema(const QString &cTema, int nBall)
{
    // The topic compares with letter case: cTema is lower case, the stored topic is not.
    return countRows(state_.oVT_TempTest, [&](const TTempTestRow &r) { return r.Tema == cTema && r.Ball == nBall; });
}

int QuestionDraw::FilterCountTemaDetail(const QString &cUid_vop, const QString &cTema, int nBall)
{
    const int n = countRows(state_.oVT_TempDetailVib, [&](const TTempDetailVibRow &r) {
        return r.Tema == cTema && r.Ball == nBall && r.SelectedVop;
    });
    state_.oVT_TempDetailVib.locate(u"uid_vop", cUid_vop);
    return n;
}
