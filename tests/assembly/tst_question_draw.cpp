// The random draw on in-memory tables.

#include "assembly/question_draw.h"

#include <QTest>

#include <map>

namespace {

struct Candidate
{
    const char *topic;
    int ball;
    int copies = 1; // rows of the bank listing the same question
};

// Candidates numbered from 1; uid_vop {..-<n>} in lower case, as a server may send it.
void fill(SessionState &s, std::initializer_list<std::pair<Candidate, int>> groups)
{
    s.candidates.open();
    s.candidates.clear();
    s.testQuestions.open();
    s.testQuestions.clear();
    s.subjectCounters.open();
    s.subjectCounters.clear();
    s.topicCounters.open();
    s.topicCounters.clear();
    int n = 0;
    for (const auto &[c, count] : groups) {
        for (int i = 0; i < count; ++i) {
            ++n;
            for (int copy = 0; copy < c.copies; ++copy) {
                CandidateRow &row = s.candidates.append();
                row.uid_vop = QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QChar(u'0')).toLower();
                row.idvop = n;
                row.Tema = QString::fromUtf8(c.topic);
                row.Ball = c.ball;
                row.PravOtv = QStringLiteral("A");
                row.typeshab = 100;
                row.SizePDF = 100 + n;
                s.candidates.post();
            }
        }
    }
}

QByteArray quotas(std::initializer_list<std::pair<const char *, std::array<int, 4>>> topics)
{
    QByteArray xml = "<VIBORKA>\n";
    for (const auto &[topic, b] : topics) {
        xml += "  <TEMA TEMA=\"" + QByteArray(topic) + "\"";
        for (int k = 0; k < 4; ++k)
            xml += " b" + QByteArray::number(k + 1) + "=\"" + QByteArray::number(b[std::size_t(k)]) + "\" countb" +
                   QByteArray::number(k + 1) + "=\"9\"";
        xml += "/>\n";
    }
    return xml + "</VIBORKA>";
}

std::map<int, int> levels(const SessionState &s)
{
    std::map<int, int> out;
    for (const auto &row : s.testQuestions.allRows())
        ++out[row.Ball];
    return out;
}

} // namespace

class TestQuestionDraw : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bySubjectMeetsEveryTarget()
    {
        SessionState s;
        fill(s, {{{"Алгебра", 1}, 10}, {{"Алгебра", 2}, 6}, {{"Геометрия", 3}, 4}, {{"Геометрия", 4}, 3}, {{"Прочее", 7}, 5}});
        QuestionDraw draw(s, kBySubject);
        draw.fillSubjectCounters({4, 3, 2, 1}, {10, 6, 4, 3});
        QRandomGenerator random(42);
        QVERIFY(draw.drawQuestions(random));
        QCOMPARE(s.testQuestions.rowCount(), 10);
        QCOMPARE(levels(s), (std::map<int, int>{{1, 4}, {2, 3}, {3, 2}, {4, 1}})); // level 7 never taken
        QSet<QString> uids;
        int rowid = 0;
        for (const auto &row : s.testQuestions.allRows()) {
            QCOMPARE(row.rowid, ++rowid);
            uids << row.uid_vop;
            QVERIFY(row.VashOtv.isEmpty() && row.PDFStream.isEmpty() && row.kolotv == 0);
            QCOMPARE(row.SizePDF, qint64(100 + row.idvop));
        }
        QCOMPARE(uids.size(), 10); // no candidate twice
        int marked = 0;
        for (const auto &c : s.candidates.allRows())
            marked += c.SelectedVop ? 1 : 0;
        QCOMPARE(marked, 10);
        const SubjectCounterRow &p = s.subjectCounters.at(0);
        QCOMPARE(std::make_tuple(p.SelB1, p.SelB2, p.SelB3, p.SelB4), std::make_tuple(4, 3, 2, 1));
    }

    void zeroTargetsDrawNothing()
    {
        SessionState s;
        fill(s, {{{"A", 1}, 5}});
        QuestionDraw draw(s, kBySubject);
        draw.fillSubjectCounters({0, 0, 0, 0}, {5, 0, 0, 0});
        QRandomGenerator random(7), untouched(7);
        QVERIFY(draw.drawQuestions(random));
        QVERIFY(s.testQuestions.isEmpty());
        QCOMPARE(random.generate(), untouched.generate()); // no random number drawn
    }

    void impossibleDrawsEndInsteadOfHanging_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<int>("b1");
        QTest::newRow("too few of a level") << kBySubject << QByteArray() << 6;
        QTest::newRow("topic quotas short of the target") << kByTopics << quotas({{"Алгебра", {2, 0, 0, 0}}}) << 3;
        QTest::newRow("topic without candidates") << kByTopics << quotas({{"Нет такой", {1, 0, 0, 0}}}) << 1;
        QTest::newRow("no topics at all") << kByTopics << QByteArray() << 1;
        QTest::newRow("another selection kind") << QStringLiteral("случайно") << QByteArray() << 1;
    }

    void impossibleDrawsEndInsteadOfHanging()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, detail);
        QFETCH(int, b1);
        SessionState s;
        fill(s, {{{"Алгебра", 1}, 5}});
        QuestionDraw draw(s, kind);
        draw.dropUnwantedTopics(detail);
        draw.fillSubjectCounters({b1, 0, 0, 0}, {5, 0, 0, 0});
        if (kind == kByTopics)
            draw.fillTopicCounters(detail);
        QRandomGenerator random(1);
        QVERIFY(!draw.drawQuestions(random));
    }

    void emptyBankEnds()
    {
        SessionState s;
        fill(s, {});
        QuestionDraw draw(s, kBySubject);
        draw.fillSubjectCounters({1, 0, 0, 0}, {0, 0, 0, 0});
        QRandomGenerator random(1);
        QVERIFY(!draw.drawQuestions(random));
    }

    void byTopicsPrunesAndCounts()
    {
        SessionState s;
        fill(s, {{{"Алгебра", 1}, 4}, {{"Алгебра", 2}, 4}, {{"О'Нил и теоремы", 1}, 3}, {{"ГЕОМЕТРИЯ", 1}, 3},
                 {{"Геометрия", 2}, 3}, {{"Статистика", 1}, 2}});
        const QByteArray detail = quotas({{"Алгебра", {1, 2, 0, 0}},
                                          {"геометрия", {2, 1, 0, 0}},
                                          {"О'Нил и теоремы", {0, 0, 0, 0}}, // pruned, apostrophe and all
                                          {"статистика", {0, 0, 0, 0}}});    // "Статистика" differs in case: kept
        QuestionDraw draw(s, kByTopics);
        draw.dropUnwantedTopics(detail);
        QCOMPARE(s.candidates.rowCount(), 4 + 4 + 3 + 3 + 2);
        for (const auto &row : s.candidates.allRows())
            QVERIFY(row.Tema != u"О'Нил и теоремы");
        s.subjectCounters.open();
        draw.fillSubjectCounters({3, 3, 0, 0}, {9, 9, 0, 0});
        draw.fillTopicCounters(detail);
        QCOMPARE(s.topicCounters.rowCount(), 4);
        QCOMPARE(s.topicCounters.at(0).Tema, QStringLiteral("алгебра"));
        QRandomGenerator random(99);
        QVERIFY(draw.drawQuestions(random));
        std::map<std::pair<QString, int>, int> taken;
        for (const auto &row : s.testQuestions.allRows())
            ++taken[{row.Tema.toLower(), row.Ball}];
        QCOMPARE(taken[std::make_pair(QStringLiteral("алгебра"), 1)], 1);
        QCOMPARE(taken[std::make_pair(QStringLiteral("алгебра"), 2)], 2);
        QCOMPARE(taken[std::make_pair(QStringLiteral("геометрия"), 1)], 2); // stored "ГЕОМЕТРИЯ" matches
        QCOMPARE(taken[std::make_pair(QStringLiteral("геометрия"), 2)], 1);
        QCOMPARE(taken[std::make_pair(QStringLiteral("статистика"), 1)], 0); // its quota is 0
        QCOMPARE(s.testQuestions.rowCount(), 6);
    }

    void byTopicsMayOvershootALevel()
    {
        // Quotas of level 1 add up to 4 while the subject target is 2: the draw ends when the
        // subject targets are met, which may take more than 2 level-1 questions along the way.
        SessionState s;
        fill(s, {{{"А", 1}, 5}, {{"Б", 1}, 5}, {{"Б", 2}, 1}});
        const QByteArray detail = quotas({{"А", {2, 0, 0, 0}}, {"Б", {2, 1, 0, 0}}});
        QuestionDraw draw(s, kByTopics);
        draw.fillSubjectCounters({2, 1, 0, 0}, {10, 1, 0, 0});
        draw.fillTopicCounters(detail);
        QRandomGenerator random(5);
        QVERIFY(draw.drawQuestions(random));
        const auto l = levels(s);
        QVERIFY(l.at(1) >= 2 && l.at(1) <= 4);
        QCOMPARE(l.at(2), 1);
    }

    void quotasMustBeNumbers()
    {
        SessionState s;
        fill(s, {{{"А", 1}, 1}});
        QuestionDraw draw(s, kByTopics);
        QVERIFY_THROWS_EXCEPTION(QuotaError, draw.dropUnwantedTopics(QByteArray("<V><T tema=\"А\" b1=\"x\" b2=\"0\" b3=\"0\" b4=\"0\"/></V>")));
        QuestionDraw bySubject(s, kBySubject);
        bySubject.dropUnwantedTopics(QByteArray("<V><T tema=\"А\" b1=\"x\"/></V>")); // not read in this kind
        bySubject.dropUnwantedTopics(QByteArray("not xml at all"));
        QCOMPARE(s.candidates.rowCount(), 1);
    }

    void unreadableTemplatesHaveNoTopics_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("topics");
        const QByteArray two = "<V><T tema=\"a\" b1=\"1\"/><T tema=\"b\" b1=\"1\"/>";
        QTest::newRow("whole") << QByteArray(two + "</V>") << 2;
        QTest::newRow("truncated") << QByteArray(two) << 0;
        QTest::newRow("cut inside an element") << QByteArray(two.left(30)) << 0;
        QTest::newRow("mismatched end tag") << QByteArray(two + "</W>") << 0;
        QTest::newRow("junk after the root") << QByteArray(two + "</V><extra>") << 0;
    }

    void unreadableTemplatesHaveNoTopics()
    {
        QFETCH(QByteArray, document);
        QFETCH(int, topics);
        QCOMPARE(int(parseTopicQuotas(document, false).size()), topics);
    }

    void templatesFollowTheirDeclaredEncoding()
    {
        // "Алгебра" in Windows-1251.
        const QByteArray cp1251 = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><V><T tema=\"\xC0\xEB\xE3\xE5\xE1\xF0\xE0\"/></V>";
        const auto entries = parseTopicQuotas(cp1251, false);
        QCOMPARE(int(entries.size()), 1);
        QCOMPARE(entries.front().topic, QStringLiteral("Алгебра"));
        // Text arrives decoded already: its declaration does not decode it again.
        const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?><V><T tema=\"Алгебра\"/></V>");
        QCOMPARE(parseTopicQuotas(text, false).front().topic, QStringLiteral("Алгебра"));
    }

    void repeatedQuestionsFollowTheRepeatRule()
    {
        // The bank lists each question twice; a question already in the test is taken again
        // only when the counts of its level reach CountB.
        SessionState s;
        fill(s, {{{"А", 1, 2}, 3}});
        QuestionDraw draw(s, kBySubject);
        draw.fillSubjectCounters({3, 0, 0, 0}, {100, 0, 0, 0});
        QRandomGenerator random(3);
        QVERIFY(draw.drawQuestions(random));
        QSet<QString> uids;
        for (const auto &row : s.testQuestions.allRows())
            uids << row.uid_vop;
        QCOMPARE(uids.size(), 3); // CountB out of reach: no question twice

        fill(s, {{{"А", 1, 2}, 1}});
        QuestionDraw again(s, kBySubject);
        again.fillSubjectCounters({2, 0, 0, 0}, {2, 0, 0, 0});
        QVERIFY(again.drawQuestions(random));
        QCOMPARE(s.testQuestions.rowCount(), 2); // d + t = 1 + 1 reaches CountB 2: taken again
    }
};

QTEST_GUILESS_MAIN(TestQuestionDraw)
#include "tst_question_draw.moc"
