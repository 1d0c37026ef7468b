// The random draw on a bank's candidates.

#include "assembly/question_draw.h"

#include <QTest>

#include <map>

namespace {

// One group of equal candidates. In {{"А", 1, 2}, 3} the inner braces give topic А, level 1 and
// two copies, and the 3 outside them asks for three such questions, six rows in all.
struct Listing
{
    const char *topic;
    int ball;
    int copies = 1; // rows of the bank listing the same question
};

// Candidates numbered from 1; uid_vop {..-<n>} in lower case, as a server may send it.
std::vector<Candidate> bank(std::initializer_list<std::pair<Listing, int>> groups)
{
    std::vector<Candidate> out;
    // Counts questions, not rows: it runs on across the groups, and the copies of one question
    // share its number, id and document size. {{"А", 1, 2}, 3} thus gives rows numbered 1, 1, 2,
    // 2, 3, 3.
    int n = 0;
    for (const auto &[c, count] : groups) {
        for (int i = 0; i < count; ++i) {
            ++n;
            for (int copy = 0; copy < c.copies; ++copy) {
                Candidate &row = out.emplace_back();
                // Zero-padding to 12 digits fills the last group of the GUID, so question 10 ends
                // in 000000000010.
                row.id = QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QChar(u'0')).toLower();
                row.number = n;
                row.topic = QString::fromUtf8(c.topic);
                row.points = c.ball;
                row.key = QStringLiteral("A");
                row.kind = QuestionKind::SingleChoice;
                // A size derived from the number lets a test tell that a drawn question kept the
                // data of its own candidate.
                row.documentSize = 100 + n;
            }
        }
    }
    return out;
}

// Builds a selection template with one element per topic: b1 to b4 come from the array, while each
// countb is a fixed 9. The topic goes in unescaped, so it must not hold a double quote, an
// ampersand or a less-than sign; an apostrophe is fine.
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

// Counts the drawn questions by points. A level with nothing drawn has no entry at all, so
// comparing whole maps also catches a question of an unexpected level.
std::map<int, int> levels(const QuestionDraw &draw)
{
    std::map<int, int> out;
    for (const TestQuestion &q : draw.drawn())
        ++out[q.points];
    return out;
}

} // namespace

class TestQuestionDraw : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bySubjectMeetsEveryTarget()
    {
        QuestionDraw draw(kBySubject, bank({{{"Алгебра", 1}, 10},
                                            {{"Алгебра", 2}, 6},
                                            {{"Геометрия", 3}, 4},
                                            {{"Геометрия", 4}, 3},
                                            {{"Прочее", 7}, 5}}));
        // The first array is how many questions to draw from levels 1 to 4, the second how many
        // the bank holds of each. The targets add up to 4 + 3 + 2 + 1 = 10, the size checked
        // below.
        draw.setSubjectTargets({4, 3, 2, 1}, {10, 6, 4, 3});
        // The fixed seed makes each run repeat the same draw; the checks rely only on counts, not
        // on which questions come up.
        QRandomGenerator random(42);
        QVERIFY(draw.drawQuestions(random));
        QCOMPARE(int(draw.drawn().size()), 10);
        QCOMPARE(levels(draw), (std::map<int, int>{{1, 4}, {2, 3}, {3, 2}, {4, 1}})); // level 7 never taken
        QSet<QString> uids;
        int rowid = 0;
        for (const TestQuestion &q : draw.drawn()) {
            // Positions run from 1 without gaps, in the order in which the questions were drawn.
            QCOMPARE(q.position, ++rowid);
            uids << q.id;
            // The draw passes on the size of the document but neither its content nor the answer.
            QVERIFY(q.answer.isEmpty() && q.document.isEmpty());
            QCOMPARE(q.documentSize, qint64(100 + q.number));
        }
        QCOMPARE(uids.size(), 10); // no candidate twice
        int marked = 0;
        // The draw marks its own candidates as it takes them, so the marks have to agree with the
        // number drawn.
        for (const Candidate &c : draw.candidates())
            marked += c.drawn ? 1 : 0;
        QCOMPARE(marked, 10);
        QCOMPARE(draw.subjectCounts()->drawn, (std::array<int, 4>{4, 3, 2, 1}));
    }

    void zeroTargetsDrawNothing()
    {
        QuestionDraw draw(kBySubject, bank({{{"A", 1}, 5}}));
        draw.setSubjectTargets({0, 0, 0, 0}, {5, 0, 0, 0});
        // Equal seeds give equal sequences. Had the draw used up even one number, the next value
        // of the first generator would differ from that of the second.
        QRandomGenerator random(7), untouched(7);
        QVERIFY(draw.drawQuestions(random));
        QVERIFY(draw.drawn().empty());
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
        QTest::newRow("no topics at all") << kByTopics << QByteArray("<V/>") << 1;
        QTest::newRow("another selection kind") << QStringLiteral("случайно") << QByteArray() << 1;
    }

    void impossibleDrawsEndInsteadOfHanging()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, detail);
        QFETCH(int, b1);
        QuestionDraw draw(kind, bank({{{"Алгебра", 1}, 5}}));
        QVERIFY(draw.dropUnwantedTopics(detail));
        draw.setSubjectTargets({b1, 0, 0, 0}, {5, 0, 0, 0});
        if (kind == kByTopics)
            QVERIFY(draw.setTopicTargets(detail));
        QRandomGenerator random(1);
        QVERIFY(!draw.drawQuestions(random));
    }

    void emptyBankEnds()
    {
        // With no candidate at all and a target of 1, the draw must give up rather than look for a
        // row to pick.
        QuestionDraw draw(kBySubject, bank({}));
        draw.setSubjectTargets({1, 0, 0, 0}, {0, 0, 0, 0});
        QRandomGenerator random(1);
        QVERIFY(!draw.drawQuestions(random));
    }

    void byTopicsPrunesAndCounts()
    {
        const QByteArray detail = quotas({{"Алгебра", {1, 2, 0, 0}},
                                          {"геометрия", {2, 1, 0, 0}},
                                          {"О'Нил и теоремы", {0, 0, 0, 0}}, // pruned, apostrophe and all
                                          {"статистика", {0, 0, 0, 0}}}); // "Статистика" differs in case: kept
        QuestionDraw draw(kByTopics, bank({{{"Алгебра", 1}, 4},
                                           {{"Алгебра", 2}, 4},
                                           {{"О'Нил и теоремы", 1}, 3},
                                           {{"ГЕОМЕТРИЯ", 1}, 3},
                                           {{"Геометрия", 2}, 3},
                                           {{"Статистика", 1}, 2}}));
        QVERIFY(draw.dropUnwantedTopics(detail));
        QCOMPARE(int(draw.candidates().size()), 4 + 4 + 3 + 3 + 2);
        for (const Candidate &c : draw.candidates())
            QVERIFY(c.topic != u"О'Нил и теоремы");
        draw.setSubjectTargets({3, 3, 0, 0}, {9, 9, 0, 0});
        QVERIFY(draw.setTopicTargets(detail));
        QCOMPARE(int(draw.topicCounts().size()), 4);
        QCOMPARE(draw.topicCounts().at(0).topic, QStringLiteral("алгебра"));
        QRandomGenerator random(99);
        QVERIFY(draw.drawQuestions(random));
        std::map<std::pair<QString, int>, int> taken;
        for (const TestQuestion &q : draw.drawn())
            ++taken[{q.topic.toLower(), q.points}];
        QCOMPARE(taken[std::make_pair(QStringLiteral("алгебра"), 1)], 1);
        QCOMPARE(taken[std::make_pair(QStringLiteral("алгебра"), 2)], 2);
        QCOMPARE(taken[std::make_pair(QStringLiteral("геометрия"), 1)], 2); // stored "ГЕОМЕТРИЯ" matches
        QCOMPARE(taken[std::make_pair(QStringLiteral("геометрия"), 2)], 1);
        QCOMPARE(taken[std::make_pair(QStringLiteral("статистика"), 1)], 0); // its quota is 0
        QCOMPARE(int(draw.drawn().size()), 6);
    }

    void byTopicsMayOvershootALevel()
    {
        // Quotas of level 1 add up to 4 while the subject target is 2: the draw ends when the
        // subject targets are met, which may take more than 2 level-1 questions along the way.
        const QByteArray detail = quotas({{"А", {2, 0, 0, 0}}, {"Б", {2, 1, 0, 0}}});
        QuestionDraw draw(kByTopics, bank({{{"А", 1}, 5}, {{"Б", 1}, 5}, {{"Б", 2}, 1}}));
        draw.setSubjectTargets({2, 1, 0, 0}, {10, 1, 0, 0});
        QVERIFY(draw.setTopicTargets(detail));
        QRandomGenerator random(5);
        QVERIFY(draw.drawQuestions(random));
        const auto l = levels(draw);
        QVERIFY(l.at(1) >= 2 && l.at(1) <= 4);
        QCOMPARE(l.at(2), 1);
    }

    void quotasMustBeNumbers()
    {
        QuestionDraw draw(kByTopics, bank({{{"А", 1}, 1}}));
        const Status refused =
            draw.dropUnwantedTopics(QByteArray("<V><T tema=\"А\" b1=\"x\" b2=\"0\" b3=\"0\" b4=\"0\"/></V>"));
        QVERIFY(!refused);
        QCOMPARE(describe(refused.failure()),
                 QStringLiteral("Шаблон выборки этой дисциплины повреждён: в его списке тем (DetailViborka) у темы «А» "
                                "значение b1 («x») не является целым числом. Тест не сформирован; обратитесь к "
                                "администратору."));
        QuestionDraw bySubject(kBySubject, bank({{{"А", 1}, 1}}));
        QVERIFY(bySubject.dropUnwantedTopics(QByteArray("<V><T tema=\"А\" b1=\"x\"/></V>"))); // not read in this kind
        QVERIFY(bySubject.dropUnwantedTopics(QByteArray("not xml at all")));
        QCOMPARE(int(bySubject.candidates().size()), 1);
    }

    void unreadableTemplatesHaveNoTopics_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("topics");
        // The root is left open on purpose: each row below closes it, cuts it or spoils it.
        const QByteArray two = "<V><T tema=\"a\" b1=\"1\"/><T tema=\"b\" b1=\"1\"/>";
        QTest::newRow("whole") << QByteArray(two + "</V>") << 2;
        // Both topics are complete before the text breaks off, yet none is returned: a template
        // counts as a whole or not at all.
        QTest::newRow("truncated") << QByteArray(two) << 0;
        // 30 bytes hold the whole first topic and end within the second, right after its attribute
        // name.
        QTest::newRow("cut inside an element") << QByteArray(two.left(30)) << 0;
        QTest::newRow("mismatched end tag") << QByteArray(two + "</W>") << 0;
        QTest::newRow("junk after the root") << QByteArray(two + "</V><extra>") << 0;
    }

    void unreadableTemplatesHaveNoTopics()
    {
        QFETCH(QByteArray, document);
        QFETCH(int, topics);
        QCOMPARE(int(parseTopics(document).size()), topics);
    }

    void templatesFollowTheirDeclaredEncoding()
    {
        // "Алгебра" in Windows-1251.
        const QByteArray cp1251 =
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?><V><T tema=\"\xC0\xEB\xE3\xE5\xE1\xF0\xE0\"/></V>";
        const auto entries = parseTopics(cp1251);
        QCOMPARE(int(entries.size()), 1);
        QCOMPARE(entries.front().topic, QStringLiteral("Алгебра"));
        // Text arrives decoded already: its declaration does not decode it again.
        const QString text =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?><V><T tema=\"Алгебра\"/></V>");
        QCOMPARE(parseTopics(text).front().topic, QStringLiteral("Алгебра"));
    }

    void repeatedQuestionsFollowTheRepeatRule()
    {
        // The bank lists each question twice; a question already in the test is taken again
        // only when the counts of its level reach CountB.
        QuestionDraw draw(kBySubject, bank({{{"А", 1, 2}, 3}}));
        // Three questions fill the target without repeats. The bank has only six rows, so a CountB
        // of 100 keeps the repeat rule from applying.
        draw.setSubjectTargets({3, 0, 0, 0}, {100, 0, 0, 0});
        QRandomGenerator random(3);
        QVERIFY(draw.drawQuestions(random));
        QSet<QString> uids;
        for (const TestQuestion &q : draw.drawn())
            uids << q.id;
        QCOMPARE(uids.size(), 3); // CountB out of reach: no question twice

        QuestionDraw again(kBySubject, bank({{{"А", 1, 2}, 1}}));
        // One question in two rows: the target of 2 can be met only by taking its second copy.
        again.setSubjectTargets({2, 0, 0, 0}, {2, 0, 0, 0});
        QVERIFY(again.drawQuestions(random));
        QCOMPARE(int(again.drawn().size()), 2); // d + t = 1 + 1 reaches CountB 2: taken again
    }
};

// Runs without a GUI application. The moc file has to be included below because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestQuestionDraw)
#include "tst_question_draw.moc"
