// Link targets as zones, and links read from documents built here.

#include "question_pdf.h"
#include "session/page_links.h"
#include "session/zones.h"

#include <QTest>

class TestZones : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void names_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        const int answer = int(ZoneKind::Answer), media = int(ZoneKind::Media), doc = int(ZoneKind::Document),
                  other = int(ZoneKind::Other);
        QTest::newRow("plain") << QStringLiteral("chckbox_a") << QStringLiteral("chckbox_a") << answer;
        QTest::newRow("file URI") << QStringLiteral("file:///C:/Bank/chckbox_b") << QStringLiteral("chckbox_b") << answer;
        QTest::newRow("escaped space") << QStringLiteral("file:///D:/Audio/Track%201.mp3") << QStringLiteral("Track 1.mp3") << media;
        QTest::newRow("brackets") << QStringLiteral("a/%5bx%5d.TXT") << QStringLiteral("[x].TXT") << doc;
        QTest::newRow("upper-case escapes stay") << QStringLiteral("%5Bx%5D.wav") << QStringLiteral("%5Bx%5D.wav") << media;
        QTest::newRow("web address") << QStringLiteral("http://example.org/a.docx") << QStringLiteral("a.docx") << doc;
        QTest::newRow("too short") << QStringLiteral("chckbox") << QStringLiteral("chckbox") << other;
        QTest::newRow("case-sensitive prefix") << QStringLiteral("Chckbox_a") << QStringLiteral("Chckbox_a") << other;
        QTest::newRow("empty") << QString() << QString() << other;
        QTest::newRow("cyrillic media") << QStringLiteral("аудио_задание.wav") << QStringLiteral("аудио_задание.wav") << media;
    }

    void names()
    {
        QFETCH(QString, target);
        QFETCH(QString, name);
        QCOMPARE(zoneName(target), name);
        QTEST(int(zoneKind(name)), "kind");
    }

    void letters()
    {
        QCOMPARE(answerLetter(QStringLiteral("chckbox_c")), QChar(u'C'));
        QCOMPARE(answerLetter(QStringLiteral("chckbox_")), QChar(u'_'));
    }

    void linksOfBuiltDocument()
    {
        PdfPage page;
        page.paragraphs << QStringLiteral("Вопрос");
        page.extraZones.push_back({QRectF(100, 200, 30, 20), QStringLiteral("chckbox_a"), false});
        page.extraZones.push_back({QRectF(100.5, 250.25, 40, 10), QStringLiteral("звук 1.wav"), true});
        page.extraZones.push_back({QRectF(10, 20, 5, 5), QStringLiteral("file:///C:/Док/справка.txt"), false});
        PdfPage second;
        second.extraZones.push_back({QRectF(1, 2, 3, 4), QStringLiteral("chckbox_b"), true});
        const QByteArray pdf = buildQuestionPdf({page, second});
        const auto links = readPageLinks(pdf, 0);
        QCOMPARE(links.size(), std::size_t(3));
        QCOMPARE(links[0].target, QStringLiteral("chckbox_a"));
        QCOMPARE(links[0].rect, QRectF(100, 200, 30, 20));
        // Launch links come after the URI links of their page.
        QCOMPARE(links[1].target, QStringLiteral("file:///C:/Док/справка.txt"));
        QCOMPARE(links[2].target, QStringLiteral("звук 1.wav"));
        QCOMPARE(links[2].rect, QRectF(100.5, 250.25, 40, 10));
        QCOMPARE(readPageLinks(pdf, 1).size(), std::size_t(1));
        QVERIFY(readPageLinks(pdf, 2).empty());
        QVERIFY(readPageLinks(QByteArray("not a pdf"), 0).empty());
    }
};

QTEST_GUILESS_MAIN(TestZones)
#include "tst_zones.moc"
