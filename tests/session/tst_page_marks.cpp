// The link map of rendered pages, hit testing and answer marks.

#include "question_pdf.h"
#include "session/answer_marks.h"
#include "session/page_renderer.h"
#include "session/zones.h"

// The qpdf headers read this, so it must stand before them; 4 leaves out PointerHolder in favour
// of std::shared_ptr.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QTest>

namespace {

// Adds annotations the builder does not make: a sticky note, a link whose corners are given
// the other way round with an empty URI, and a launch link with only /F.
QByteArray withOddAnnotations(const QByteArray &pdf)
{
    QPDF doc;
    // qpdf reads from this memory without copying it, so the byte array must outlive the document.
    doc.processMemoryFile("q", pdf.constData(), std::size_t(pdf.size()));
    QPDFObjectHandle page = QPDFPageDocumentHelper(doc).getAllPages().at(0).getObjectHandle();
    // The handle refers to the array inside the document, so appending to it changes the page. The
    // array has to exist already, which is why the caller gives the first page zones of its own.
    QPDFObjectHandle annots = page.getKey("/Annots");
    annots.appendItem(
        doc.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] >>")));
    annots.appendItem(doc.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Link /Rect [200 700 100 650] /A << /S /URI /URI () >> >>")));
    annots.appendItem(doc.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /A << /S /Launch /F (only_f.txt) >> >>")));
    QPDFWriter w(doc);
    // The output must be chosen before write(), and the buffer can be fetched only after it.
    w.setOutputMemory();
    w.write();
    auto buffer = w.getBufferSharedPointer();
    // Copies the bytes, since the buffer is released when the function returns.
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

LinkArea zone(double left, double top, double width, double height, const QString &target)
{
    LinkArea z;
    z.pixelLeft = left, z.pixelTop = top, z.pixelWidth = width, z.pixelHeight = height;
    z.target = target;
    return z;
}

LinkArea zone(double left, double top, double width, double height, const char *target)
{
    return zone(left, top, width, height, QString::fromUtf8(target));
}

// Large enough for the zones of these tests; on plain white both a mark and its erasure show in a
// single pixel.
QImage whitePage()
{
    QImage page(400, 400, QImage::Format_ARGB32);
    page.fill(Qt::white);
    return page;
}

} // namespace

class TestPageMarks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pixelsRoundHalfAwayFromZero()
    {
        QCOMPARE(toBitmapPixels(72), 144.0);
        // 0.0625 points double to exactly 0.125, a true tie in binary. Rounding half to even would
        // give 0.12.
        QCOMPARE(toBitmapPixels(0.0625), 0.13); // 0.125 px
        // Rounding half up would give -0.12, so the negative case tells the two rules apart.
        QCOMPARE(toBitmapPixels(-0.0625), -0.13);
        QCOMPARE(toBitmapPixels(10.1), 20.2);
    }

    void linkMapOfEachPage()
    {
        PdfPage first, second;
        first.paragraphs << QStringLiteral("Вопрос"); // cairo drops the links of a page with nothing drawn
        first.extraZones.push_back({QRectF(100, 200, 30, 20), QStringLiteral("file:///C:/Bank/chckbox_a"), false});
        first.extraZones.push_back({QRectF(50, 60, 40, 10), QStringLiteral("Аудио часть.wav"), true});
        second.extraZones.push_back({QRectF(300, 400, 24, 24), QStringLiteral("chckbox_b"), true});
        const QByteArray pdf = withOddAnnotations(buildQuestionPdf({first, second}));
        PageRenderer renderer;
        QVERIFY(renderer.load(pdf));
        QCOMPARE(renderer.pageCount(), 2);
        const QImage image = renderer.render(1);
        // A4 is about 595.28 by 841.89 points; doubled, that is 1190.55 by 1683.78, rounded to
        // whole pixels.
        QCOMPARE(image.size(), QSize(1191, 1684)); // A4 at 144 dpi
        const auto links = renderer.links(1);
        // Two zones from the builder, then the two appended links, in the order of the annotation
        // array.
        QCOMPARE(links.size(), std::size_t(4)); // the sticky note is no zone
        QCOMPARE(links[0].target, QStringLiteral("file:///C:/Bank/chckbox_a"));
        QCOMPARE(links[0].pageLeft, 100.0);
        QCOMPARE(links[0].pageTop, 200.0);
        // 30 points wide at two pixels a point.
        QCOMPARE(links[0].pixelWidth, 60.0);
        QCOMPARE(links[0].DPI, 144.0);
        QCOMPARE(links[1].target, QStringLiteral("Аудио часть.wav")); // UTF-16 /UF
        QCOMPARE(links[2].target, QString());                         // empty URI, no launch
        QCOMPARE(links[2].pageLeft, 100.0);                           // corners normalised
        QCOMPARE(links[2].pageWidth, 100.0);
        // PDF measures y upwards from the bottom edge while pageTop runs down from the top, so the
        // upper edge at 700 lies about 141.89 points below the top.
        QCOMPARE(links[2].pageTop, kA4Height - 700);
        QCOMPARE(links[3].target, QStringLiteral("only_f.txt"));
        const auto page2 = renderer.links(2);
        QCOMPARE(page2.size(), std::size_t(1));
        QCOMPARE(page2[0].target, QStringLiteral("chckbox_b"));
        QCOMPARE(page2[0].pixelLeft, 600.0);
        // A failed load also drops the document that was open before it.
        QVERIFY(!renderer.load(QByteArray("%PDF-1.4 broken")));
        QVERIFY(!renderer.hasDocument());
    }

    // The links read beside the render are those of the page rendered, whichever page it is.
    void pageAndLinksTogether()
    {
        PdfPage first, second;
        first.paragraphs << QStringLiteral("Первая");
        first.extraZones.push_back({QRectF(100, 200, 30, 20), QStringLiteral("chckbox_a"), false});
        second.paragraphs << QStringLiteral("Вторая");
        second.extraZones.push_back({QRectF(300, 400, 24, 24), QStringLiteral("chckbox_b"), true});
        second.extraZones.push_back({QRectF(50, 60, 40, 10), QStringLiteral("Аудио.wav"), true});
        PageRenderer renderer;
        QVERIFY(renderer.load(buildQuestionPdf({first, second})));
        for (int page : {1, 2, 1}) {
            const RenderedPage together = renderer.renderWithLinks(page);
            QCOMPARE(together.image, renderer.render(page));
            const auto links = renderer.links(page);
            QCOMPARE(together.links.size(), std::size_t(page)); // one zone on the first page, two on the second
            QCOMPARE(together.links.size(), links.size());
            for (std::size_t i = 0; i < links.size(); ++i) {
                QCOMPARE(together.links[i].target, links[i].target);
                QCOMPARE(together.links[i].pixelLeft, links[i].pixelLeft);
                QCOMPARE(together.links[i].pixelTop, links[i].pixelTop);
            }
        }
        const RenderedPage none = renderer.renderWithLinks(3);
        QVERIFY(none.image.isNull());
        QVERIFY(none.links.empty());
    }

    void hitsAreStrict_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("zone");
        // At 150 the zones keep their stored pixels: the first covers 100 to 150 and the second
        // 130 to 180, both ways.
        QTest::newRow("inside at 150") << 150 << QPointF(101, 101) << 0;
        QTest::newRow("left edge at 150") << 150 << QPointF(100, 120) << -1;
        // At y 120 the point is still above the second zone, so only the first zone's edge
        // decides.
        QTest::newRow("right edge at 150") << 150 << QPointF(150, 120) << -1;
        QTest::newRow("overlap: the earlier") << 150 << QPointF(140, 140) << 0;
        QTest::newRow("only the later") << 150 << QPointF(170, 170) << 1;
        // At 100 everything shrinks to two thirds: the first zone runs from 66.67 to 100 and the
        // second from 86.67 to 120. So 67 falls in the first, and 101 is past it but inside the
        // second.
        QTest::newRow("two thirds at 100") << 100 << QPointF(67, 67) << 0;
        QTest::newRow("outside at 100") << 100 << QPointF(101, 101) << 1;
        QTest::newRow("nowhere") << 100 << QPointF(5, 5) << -1;
    }

    void hitsAreStrict()
    {
        QFETCH(int, zoom);
        QFETCH(QPointF, point);
        const std::vector<LinkArea> links{zone(100, 100, 50, 50, "chckbox_a"), zone(130, 130, 50, 50, "chckbox_b")};
        QTEST(zoneAt(links, point, zoom), "zone");
    }

    void singleChoice()
    {
        QImage page = whitePage();
        const std::vector<LinkArea> links{zone(10, 10, 48, 48, "chckbox_a"),
                                          zone(10, 100, 48, 48, "file:///C:/x/chckbox_b"),
                                          zone(10, 200, 48, 48, "note.txt")};
        // The click names only the last part of the target, yet it must match the link that
        // carries a whole file URL. The answer is the option's letter in upper case.
        QString answer = toggleAnswer(page, links, QuestionKind::SingleChoice, QString(), QStringLiteral("chckbox_b"));
        QCOMPARE(answer, QStringLiteral("B"));
        // The middle of the second zone: 10 + 24 across and 100 + 24 down.
        QCOMPARE(QColor(page.pixel(34, 124)), QColor(100, 100, 100));
        answer = toggleAnswer(page, links, QuestionKind::SingleChoice, answer, QStringLiteral("chckbox_a"));
        QCOMPARE(answer, QStringLiteral("A"));
        QCOMPARE(QColor(page.pixel(34, 124)), QColor(Qt::white)); // the old mark is erased
        QCOMPARE(QColor(page.pixel(34, 34)), QColor(100, 100, 100));
        // Clicking the chosen option again keeps it, so a single choice can be changed but not
        // cleared.
        QCOMPARE(toggleAnswer(page, links, QuestionKind::SingleChoice, answer, QStringLiteral("chckbox_a")),
                 QStringLiteral("A"));
        // For a typed question a click on a zone leaves the answer as it was.
        QCOMPARE(toggleAnswer(page, links, QuestionKind::Typed, QStringLiteral("42"), QStringLiteral("chckbox_a")),
                 QStringLiteral("42"));
    }

    void multipleChoice_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("answer");
        QTest::newRow("A, C, A") << QStringLiteral("aca") << QStringLiteral("C");
        QTest::newRow("A, C") << QStringLiteral("ac") << QStringLiteral("AC");
        QTest::newRow("C, A") << QStringLiteral("ca") << QStringLiteral("CA");
    }

    // Each click adds its letter at the end or takes it out, so the answer keeps the order of
    // clicking: "aca" goes through A and AC to C.
    void multipleChoice()
    {
        QFETCH(QString, clicks);
        QImage page = whitePage();
        const std::vector<LinkArea> links{zone(10, 10, 48, 48, "chckbox_a"), zone(10, 100, 48, 48, "chckbox_c")};
        QString answer;
        for (const QChar c : clicks)
            answer = toggleAnswer(page, links, QuestionKind::MultipleChoice, answer, QStringLiteral("chckbox_") + c);
        QTEST(answer, "answer");
        // Compares two truths, so a missing mark and a leftover one both fail.
        QCOMPARE(QColor(page.pixel(34, 124)) == QColor(100, 100, 100), answer.contains(u'C'));
        QCOMPARE(QColor(page.pixel(34, 34)) == QColor(100, 100, 100), answer.contains(u'A'));
    }

    void redrawAfterRender_data()
    {
        QTest::addColumn<QString>("zoneName");
        QTest::addColumn<QString>("stored");
        QTest::newRow("lower-case Latin") << QStringLiteral("chckbox_b") << QStringLiteral("B");
        QTest::newRow("upper-case Latin") << QStringLiteral("chckbox_B") << QStringLiteral("B");
        QTest::newRow("Cyrillic") << QStringLiteral("chckbox_в") << QStringLiteral("В");
        QTest::newRow("upper-case Cyrillic") << QStringLiteral("chckbox_В") << QStringLiteral("В");
        QTest::newRow("Cyrillic, escaped") << QStringLiteral("chckbox_%D0%B2") << QStringLiteral("В");
        QTest::newRow("escaped, with a path")
            << QStringLiteral("file:///C:/Bank/chckbox_%D0%B2") << QStringLiteral("В");
    }

    // The mark of an answer given by a click is painted again on every render of its page.
    void redrawAfterRender()
    {
        QFETCH(QString, zoneName);
        QFETCH(QString, stored);
        const std::vector<LinkArea> links{zone(10, 10, 48, 48, "chckbox_c"), zone(10, 100, 48, 48, zoneName)};
        QImage clicked = whitePage();
        const QString answer =
            toggleAnswer(clicked, links, QuestionKind::SingleChoice, QString(), ::zoneName(zoneName));
        QCOMPARE(answer, stored);
        QImage again = whitePage();
        redrawAnswer(again, links, QuestionKind::SingleChoice, answer);
        QCOMPARE(QColor(again.pixel(34, 124)), QColor(100, 100, 100));
        QCOMPARE(QColor(again.pixel(34, 34)), QColor(Qt::white));
        QImage multiple = whitePage();
        redrawAnswer(multiple, links, QuestionKind::MultipleChoice, QStringLiteral("C") + answer);
        QCOMPARE(QColor(multiple.pixel(34, 34)), QColor(100, 100, 100));
        QCOMPARE(QColor(multiple.pixel(34, 124)), QColor(100, 100, 100));
    }
};

QTEST_GUILESS_MAIN(TestPageMarks)
#include "tst_page_marks.moc"
