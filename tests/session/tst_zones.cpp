// Link targets as zones, and links read from documents built here.

#include "question_pdf.h"
#include "session/page_links.h"
#include "session/zones.h"

#include <QFile>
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
        // The kinds go through the table as int, and names() casts its result the same way before
        // comparing.
        const int answer = int(ZoneKind::Answer), media = int(ZoneKind::Media), doc = int(ZoneKind::Document),
                  other = int(ZoneKind::Other);
        QTest::newRow("plain") << QStringLiteral("chckbox_a") << QStringLiteral("chckbox_a") << answer;
        QTest::newRow("file URI") << QStringLiteral("file:///C:/Bank/chckbox_b") << QStringLiteral("chckbox_b")
                                  << answer;
        QTest::newRow("escaped space") << QStringLiteral("file:///D:/Audio/Track%201.mp3")
                                       << QStringLiteral("Track 1.mp3") << media;
        // Lower-case %5b and %5d are decoded at this step while the upper-case forms in the next
        // row are kept. The extension is matched whatever its case, so .TXT is a document.
        QTest::newRow("brackets") << QStringLiteral("a/%5bx%5d.TXT") << QStringLiteral("[x].TXT") << doc;
        QTest::newRow("upper-case escapes stay")
            << QStringLiteral("%5Bx%5D.wav") << QStringLiteral("%5Bx%5D.wav") << media;
        // Only the part after the last slash counts; the scheme and host do not change the kind.
        QTest::newRow("web address") << QStringLiteral("http://example.org/a.docx") << QStringLiteral("a.docx") << doc;
        QTest::newRow("too short") << QStringLiteral("chckbox") << QStringLiteral("chckbox") << other;
        QTest::newRow("case-sensitive prefix") << QStringLiteral("Chckbox_a") << QStringLiteral("Chckbox_a") << other;
        QTest::newRow("empty") << QString() << QString() << other;
        QTest::newRow("cyrillic media") << QStringLiteral("аудио_задание.wav") << QStringLiteral("аудио_задание.wav")
                                        << media;
    }

    void names()
    {
        QFETCH(QString, target);
        QFETCH(QString, name);
        QCOMPARE(zoneName(target), name);
        // The kind is taken from the expected name, which equals the computed one here: QCOMPARE
        // leaves the function on a mismatch.
        QTEST(int(zoneKind(name)), "kind");
    }

    void partNames_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("names");
        const QString audio = QStringLiteral("Аудио задание.mp3");
        // Candidates run from the name as zoneName() leaves it to the fully decoded one. The first
        // still holds %D0%90 but already has a real space for %20.
        QTest::newRow("office suite, upper-case hex")
            << QStringLiteral("./%D0%90%D1%83%D0%B4%D0%B8%D0%BE%20%D0%B7%D0%B0%D0%B4%D0%B0%D0%BD%D0%B8%D0%B5.mp3")
            << QStringList{
                   QStringLiteral("%D0%90%D1%83%D0%B4%D0%B8%D0%BE %D0%B7%D0%B0%D0%B4%D0%B0%D0%BD%D0%B8%D0%B5.mp3"),
                   audio};
        QTest::newRow("lower-case hex")
            << QStringLiteral("%d0%90%d1%83%d0%b4%d0%b8%d0%be%20%d0%b7%d0%b0%d0%b4%d0%b0%d0%bd%d0%b8%d0%b5.mp3")
            << QStringList{
                   QStringLiteral("%d0%90%d1%83%d0%b4%d0%b8%d0%be %d0%b7%d0%b0%d0%b4%d0%b0%d0%bd%d0%b8%d0%b5.mp3"),
                   audio};
        QTest::newRow("brackets as today, then decoded")
            << QStringLiteral("%5Bx%5D.wav") << QStringList{QStringLiteral("%5Bx%5D.wav"), QStringLiteral("[x].wav")};
        // Decoding %2F brings a slash into the name, so a third candidate follows with only the
        // part after it: Docs/Я.txt gives Я.txt.
        QTest::newRow("an escaped separator")
            << QStringLiteral("Docs%2F%D0%AF.txt")
            << QStringList{QStringLiteral("Docs%2F%D0%AF.txt"), QStringLiteral("Docs/Я.txt"), QStringLiteral("Я.txt")};
        // Decoding changes nothing here, and the same name is not listed twice.
        QTest::newRow("no escapes") << QStringLiteral("справка.txt") << QStringList{QStringLiteral("справка.txt")};
        QTest::newRow("a percent sign that escapes nothing")
            << QStringLiteral("100%.wav") << QStringList{QStringLiteral("100%.wav")};
        QTest::newRow("bad hex") << QStringLiteral("%ZZa.wav") << QStringList{QStringLiteral("%ZZa.wav")};
        // C0 AF is an overlong form of the slash, which UTF-8 forbids. The name must stay whole
        // and gain no separator.
        QTest::newRow("not UTF-8") << QStringLiteral("%C0%AF.wav") << QStringList{QStringLiteral("%C0%AF.wav")};
        // D0 opens a two-byte sequence, but a dot follows instead of the second byte, so no
        // decoded candidate is added.
        QTest::newRow("cut UTF-8") << QStringLiteral("%D0.wav") << QStringList{QStringLiteral("%D0.wav")};
    }

    void partNames()
    {
        QFETCH(QString, target);
        QTEST(partNameCandidates(zoneName(target)), "names");
    }

    // Question documents exported by a word processor: every link a URI, non-ASCII names
    // percent-encoded, links to other folders made relative to where the document was saved.
    void officeSuiteDocuments_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("zones");
        QTest::newRow("relative links") << QStringLiteral("relative-links.pdf")
                                        << QStringList{QStringLiteral("answer A"), QStringLiteral("answer B"),
                                                       QStringLiteral("answer C"),
                                                       QStringLiteral("document Справка (1).txt"),
                                                       QStringLiteral("media Аудио задание.mp3")};
        QTest::newRow("absolute links") << QStringLiteral("absolute-links.pdf")
                                        << QStringList{QStringLiteral("answer A"), QStringLiteral("answer B"),
                                                       QStringLiteral("answer C"),
                                                       QStringLiteral("document Методичка по теме.pdf"),
                                                       QStringLiteral("media Запись [2] часть.wav")};
    }

    void officeSuiteDocuments()
    {
        QFETCH(QString, file);
        // QUIZ_OFFICE_FIXTURES has to be a string literal, since it is joined with "/" at compile
        // time.
        QFile pdf(QStringLiteral(QUIZ_OFFICE_FIXTURES "/") + file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QStringList zones;
        for (const PageLink &link : readPageLinks(pdf.readAll(), 0)) {
            QVERIFY(link.rect.width() > 0 && link.rect.height() > 0);
            const QString name = zoneName(link.target);
            switch (zoneKind(name)) {
            case ZoneKind::Answer:
                zones << QStringLiteral("answer ") + answerLetter(name);
                break;
            case ZoneKind::Media:
                // The last candidate is the most decoded one, so the expected lists can hold
                // readable names; the first would still show percent escapes.
                zones << QStringLiteral("media ") + partNameCandidates(name).constLast();
                break;
            case ZoneKind::Document:
                zones << QStringLiteral("document ") + partNameCandidates(name).constLast();
                break;
            case ZoneKind::Other:
                // An unexpected link is listed with its raw target, so a failed comparison shows
                // what it was.
                zones << QStringLiteral("other ") + link.target;
                break;
            }
        }
        // The order of links within the file is not under test. The expected lists must therefore
        // be written in sorted order: answer, document, media.
        zones.sort();
        QTEST(zones, "zones");
    }

    void letters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QChar>("letter");
        QTest::newRow("latin") << QStringLiteral("chckbox_c") << QChar(u'C');
        QTest::newRow("no letter") << QStringLiteral("chckbox_") << QChar(u'_');
        QTest::newRow("a word processor's escaped Cyrillic а") << QStringLiteral("chckbox_%D0%B0") << QChar(0x0410);
        QTest::newRow("Cyrillic с stays Cyrillic") << QStringLiteral("chckbox_с") << QChar(0x0421);
        QTest::newRow("Latin c stays Latin") << QStringLiteral("chckbox_c") << QChar(u'C');
        QTest::newRow("Cyrillic б") << QStringLiteral("chckbox_б") << QChar(0x0411);
        QTest::newRow("another Cyrillic letter stays itself") << QStringLiteral("chckbox_%D0%B6") << QChar(0x0416);
        QTest::newRow("a broken escape stays as written") << QStringLiteral("chckbox_%D0") << QChar(u'0');
    }

    void letters()
    {
        QFETCH(QString, name);
        QTEST(answerLetter(name), "letter");
    }

    void linksOfBuiltDocument()
    {
        PdfPage page;
        page.paragraphs << QStringLiteral("Вопрос");
        page.extraZones.push_back({QRectF(100, 200, 30, 20), QStringLiteral("chckbox_a"), false});
        // The last field chooses the link's action: true writes a Launch link, false a URI. That
        // is why this zone, added second, is read third. The fractions show that coordinates are
        // not rounded to whole points.
        page.extraZones.push_back({QRectF(100.5, 250.25, 40, 10), QStringLiteral("звук 1.wav"), true});
        page.extraZones.push_back({QRectF(10, 20, 5, 5), QStringLiteral("file:///C:/Док/справка.txt"), false});
        PdfPage second;
        second.extraZones.push_back({QRectF(1, 2, 3, 4), QStringLiteral("chckbox_b"), true});
        const QByteArray pdf = buildQuestionPdf({page, second});
        const auto links = readPageLinks(pdf, 0);
        // Checked before any indexing: a mismatch ends the test here, so links[2] is never read
        // out of range.
        QCOMPARE(links.size(), std::size_t(3));
        QCOMPARE(links[0].target, QStringLiteral("chckbox_a"));
        QCOMPARE(links[0].rect, QRectF(100, 200, 30, 20));
        // Launch links come after the URI links of their page.
        QCOMPARE(links[1].target, QStringLiteral("file:///C:/Док/справка.txt"));
        QCOMPARE(links[2].target, QStringLiteral("звук 1.wav"));
        QCOMPARE(links[2].rect, QRectF(100.5, 250.25, 40, 10));
        QCOMPARE(readPageLinks(pdf, 1).size(), std::size_t(1));
        // Pages count from 0, so 2 is past the end of this two-page document; the result is empty,
        // as it is for bytes that are no PDF.
        QVERIFY(readPageLinks(pdf, 2).empty());
        QVERIFY(readPageLinks(QByteArray("not a pdf"), 0).empty());
    }
};

// Only a QCoreApplication exists in this program, so building and reading the documents must work
// without a GUI application.
QTEST_GUILESS_MAIN(TestZones)
#include "tst_zones.moc"
