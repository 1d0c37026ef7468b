// Judging, counting, rounding, the detail document and the grading scale.

#include "results/grading_scale.h"
#include "results/scoring.h"

#include <QTest>
#include <QXmlStreamReader>

namespace {

// Adds a row whose position is its one-based place in the vector: emplace_back comes first, so the
// first row gets 1. The reference returned points into the vector, and a later addRow may
// reallocate it, so finish with one row before adding the next.
TestQuestion &addRow(std::vector<TestQuestion> &t, int typeshab, int ball, const QString &key, const QString &answer)
{
    TestQuestion &r = t.emplace_back();
    r.position = int(t.size());
    // The number is cast unchecked, so a test can make a row of a kind that is never judged right,
    // such as 999 in threeQuestions.
    r.kind = QuestionKind(typeshab);
    r.points = ball;
    r.key = key;
    r.answer = answer;
    return r;
}

// Writes one B element a band, in the order given, which the overlap cases depend on. The grade
// goes into both ocenka and kgpa, so scale() can expect one string in both results. Nothing is
// escaped: bounds and grades must hold no XML special characters.
QByteArray scaleDoc(std::initializer_list<std::tuple<const char *, const char *, const char *>> bands)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SCALE>";
    for (const auto &[start, end, grade] : bands)
        xml += QByteArray("<B START=\"") + start + "\" End=\"" + end + "\" ocenka=\"" + grade + "\" kgpa=\"" + grade +
               "\"/>";
    return xml + "</SCALE>";
}

} // namespace

class TestScoring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void errorCounts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("errors");
        // Order does not count (AC/CA is 0); one letter missing, added or swapped out of two costs
        // 1; case does count (AC/ac is 2, as AC/BD). An empty answer gives 4, the highest count in
        // the table.
        const struct
        {
            const char *k, *v;
            int e;
        } rows[] = {{"AC", "AC", 0}, {"AC", "CA", 0}, {"AC", "A", 1}, {"AC", "ACD", 1},
                    {"AC", "AD", 1}, {"AC", "BD", 2}, {"AC", "", 4},  {"A", "B", 2},
                    {"A", "AB", 1},  {"ABC", "A", 2}, {"AC", "ac", 2}};
        for (const auto &r : rows)
            QTest::addRow("%s/%s", r.k, r.v) << QString::fromLatin1(r.k) << QString::fromLatin1(r.v) << r.e;
    }

    void errorCounts()
    {
        QFETCH(QString, key);
        QFETCH(QString, answer);
        QTEST(errorCount(key, answer), "errors");
    }

    void verdicts_data()
    {
        QTest::addColumn<int>("typeshab");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("verdict");
        QTest::newRow("single right") << 100 << QStringLiteral("B") << QStringLiteral("B") << int(Verdict::Right);
        // Typed answers must match the key exactly: neither a capital letter nor a trailing space
        // is forgiven.
        QTest::newRow("typed case differs")
            << 200 << QStringLiteral("Алматы") << QStringLiteral("алматы") << int(Verdict::Wrong);
        QTest::newRow("typed trailing space")
            << 200 << QStringLiteral("42") << QStringLiteral("42 ") << int(Verdict::Wrong);
        QTest::newRow("empty key unanswered") << 200 << QString() << QString() << int(Verdict::Right);
        // AC against AD is one error in errorCounts, and one error makes a multiple choice half
        // right.
        QTest::newRow("multiple half") << 300 << QStringLiteral("AC") << QStringLiteral("AD")
                                       << int(Verdict::HalfRight);
        // Key and answer are equal here, so only the kind can be what keeps the row from being
        // judged.
        QTest::newRow("unknown template")
            << 400 << QStringLiteral("A") << QStringLiteral("A") << int(Verdict::NotJudged);
    }

    void verdicts()
    {
        QFETCH(int, typeshab);
        QFETCH(QString, key);
        QFETCH(QString, answer);
        QTEST(int(judge(QuestionKind(typeshab), key, answer)), "verdict");
    }

    void threeQuestions()
    {
        std::vector<TestQuestion> t;
        addRow(t, 100, 1, QStringLiteral("A"), QStringLiteral("A"));
        addRow(t, 100, 2, QStringLiteral("B"), QStringLiteral("C"));
        addRow(t, 200, 3, QStringLiteral("12"), QStringLiteral("12"));
        addRow(t, 999, 5, QStringLiteral("A"), QStringLiteral("A")); // never right, still counted
        // The first and third rows are right: 2 questions are 200 hundredths, and 1 + 3 points are
        // 400. The totals take in the 999 row as well, 4 questions and 1 + 2 + 3 + 5 = 11 points,
        // so the question percentage is 2 / 4 = 50.
        const Score s = scoreTest(t);
        QCOMPARE(s.kv, 4);
        QCOMPARE(s.kpHundredths, 200);
        QCOMPARE(s.sb, 11);
        QCOMPARE(s.nbHundredths, 400);
        QCOMPARE(s.procentVop, 50.0);
        // The field is a double, yet it holds a whole percent already rounded.
        QCOMPARE(s.procentBall, 36.0); // 4 / 11 = 36.4
    }

    void halfRightMultipleChoice()
    {
        std::vector<TestQuestion> t;
        addRow(t, 300, 3, QStringLiteral("AC"), QStringLiteral("A"));
        // One letter of two is missing, so the row earns half a question and half of its 3 points.
        // Hundredths keep that 1.5 exact in an integer, as 150.
        const Score s = scoreTest(t);
        QCOMPARE(s.kpHundredths, 50);
        QCOMPARE(s.nbHundredths, 150);
    }

    // Hundredths over a plain total are already percent: 200 / 3 = 66.7 gives 67. Halves go up,
    // and 12.5 to 13 is the row that tells this from rounding to the even neighbour. A total of
    // zero must give 0 instead of a division.
    void rounding_data()
    {
        QTest::addColumn<qint64>("h");
        QTest::addColumn<qint64>("d");
        QTest::addColumn<int>("percent");
        QTest::newRow("2 of 3") << qint64(200) << qint64(3) << 67;
        QTest::newRow("11.5 of 20 is 57.5") << qint64(1150) << qint64(20) << 58;
        QTest::newRow("all") << qint64(700) << qint64(7) << 100;
        QTest::newRow("no questions") << qint64(0) << qint64(0) << 0;
        QTest::newRow("1 of 8 is 12.5") << qint64(100) << qint64(8) << 13;
    }

    void rounding()
    {
        QFETCH(qint64, h);
        QFETCH(qint64, d);
        QTEST(roundedPercent(h, d), "percent");
    }

    void detailDocumentHasEveryRow()
    {
        std::vector<TestQuestion> t;
        // Every field of r is set before the second addRow, which may move the rows and leave r
        // dangling.
        TestQuestion &r = addRow(t, 300, 2, QStringLiteral("AC"), QString());
        r.id = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
        // The topic holds both kinds of quotes, markup characters and a line break. An XML reader
        // turns a raw line break in an attribute into a space, so the text comes back whole only
        // if the break was written as a character reference.
        r.topic = QStringLiteral("Тема <\"&'>\nвторая строка");
        r.number = -3;
        addRow(t, 100, 1, QStringLiteral("B"), QStringLiteral("B"));
        const QByteArray doc = detailDocument(t);
        QVERIFY(doc.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
        // Equal counts mean that no line feed stands without its carriage return, and no doubled
        // return means that no line end was converted twice.
        QVERIFY(!doc.contains("\r\r") && doc.count('\n') == doc.count("\r\n"));
        QXmlStreamReader xml(doc);
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name(), QStringLiteral("RES"));
        QVERIFY(xml.readNextStartElement());
        QStringList names;
        for (const auto &a : xml.attributes())
            names << a.name().toString();
        // The list is compared in document order, so a moved attribute fails just as a missing one
        // does. It also gives the empty VashOtv below its meaning, since a missing attribute would
        // read as empty too.
        QCOMPARE(names, (QStringList{QStringLiteral("rowid"), QStringLiteral("uid_vop"), QStringLiteral("idvop"),
                                     QStringLiteral("Tema"), QStringLiteral("PravOtv"), QStringLiteral("VashOtv"),
                                     QStringLiteral("Ball"), QStringLiteral("ZakOtk"), QStringLiteral("TypeVop"),
                                     QStringLiteral("typeshab")}));
        QCOMPARE(xml.attributes().value(QStringLiteral("Tema")), QStringLiteral("Тема <\"&'>\nвторая строка"));
        QCOMPARE(xml.attributes().value(QStringLiteral("idvop")), QStringLiteral("-3"));
        QCOMPARE(xml.attributes().value(QStringLiteral("VashOtv")), QString());
        // The reader still stands inside the first row; without this skip the next call would look
        // for a child of that row and find none.
        xml.skipCurrentElement();
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.attributes().value(QStringLiteral("rowid")), QStringLiteral("2"));
    }

    void scale_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("grade");
        // A band takes its start but not its end, so 50 is C and not F. The end at 100 is the
        // exception, or a full score would have no grade.
        const QByteArray four = scaleDoc({{"0", "50", "F"}, {"50", "75", "C"}, {"75", "90", "B"}, {"90", "100", "A"}});
        QTest::newRow("49") << four << 49.0 << QStringLiteral("F");
        QTest::newRow("50 on a border") << four << 50.0 << QStringLiteral("C");
        QTest::newRow("90") << four << 90.0 << QStringLiteral("A");
        QTest::newRow("100 in the top band") << four << 100.0 << QStringLiteral("A");
        // Both bands accept 100 here, and the later one wins, as in the overlap rows below.
        const QByteArray exact = scaleDoc({{"0", "100", "X"}, {"100", "100", "P"}});
        QTest::newRow("[100,100] takes 100") << exact << 100.0 << QStringLiteral("P");
        QTest::newRow("[100,100] takes nothing else") << scaleDoc({{"100", "100", "P"}}) << 99.0 << QString();
        QTest::newRow("overlap: the later band")
            << scaleDoc({{"0", "60", "low"}, {"50", "100", "high"}}) << 55.0 << QStringLiteral("high");
        QTest::newRow("overlap reversed")
            << scaleDoc({{"50", "100", "high"}, {"0", "60", "low"}}) << 55.0 << QStringLiteral("low");
        QTest::newRow("gap") << scaleDoc({{"0", "50", "F"}, {"60", "100", "A"}}) << 55.0 << QString();
        QTest::newRow("not XML") << QByteArray("definitely not xml") << 55.0 << QString();
        // The F band would cover 40 and stands whole before the cut, but a document that breaks
        // off yields no bands at all, so no one is graded by half a scale.
        QTest::newRow("cut off after the low bands grades nobody")
            << four.left(four.indexOf("<B START=\"75\"")) << 40.0 << QString();
        QTest::newRow("decimals") << scaleDoc({{"0", "55,5", "F"}, {"55,5", "100", "A"}}) << 55.0
                                  << QStringLiteral("F");
    }

    void scale()
    {
        QFETCH(QByteArray, document);
        QFETCH(double, percent);
        QFETCH(QString, grade);
        Grades g;
        gradeFor(percent, 0, g, *parseScale(document, QLocale(QLocale::Russian)));
        QCOMPARE(g.byQuestions, grade);
        QCOMPARE(g.gradePointByQuestions, grade);
    }

    void bothPercentagesGradedApart()
    {
        Grades g;
        gradeFor(40, 95, g, *parseScale(scaleDoc({{"0", "50", "F"}, {"90", "100", "A"}}), QLocale::c()));
        QCOMPARE(g.byQuestions, QStringLiteral("F"));
        QCOMPARE(g.byPoints, QStringLiteral("A"));
        Grades none;
        none.byQuestions = QStringLiteral("kept");
        gradeFor(70, 70, none, *parseScale(scaleDoc({{"0", "50", "F"}}), QLocale::c()));
        QCOMPARE(none.byQuestions, QStringLiteral("kept")); // never cleared here
    }

    void separatorsFollowTheWorkstation()
    {
        const QByteArray comma = scaleDoc({{"0", "50,5", "F"}});
        const QByteArray point = scaleDoc({{"0", "50.5", "F"}});
        QCOMPARE(describe(parseScale(comma, QLocale::c()).failure()),
                 QStringLiteral("В разбалловке значение end \"50,5\" не является числом."));
        QCOMPARE(describe(parseScale(point, QLocale(QLocale::Russian)).failure()),
                 QStringLiteral("В разбалловке значение end \"50.5\" не является числом."));
        QCOMPARE(parseScale(comma, QLocale(QLocale::Russian))->at(0).end, 50.5);
        QCOMPARE(parseScale(point, QLocale::c())->at(0).end, 50.5);
    }
};

QTEST_GUILESS_MAIN(TestScoring)
#include "tst_scoring.moc"
