// Damaged question documents: truncated, bit-flipped and empty variants of demo PDFs load or
// are refused, and never crash the renderer or the link reader.

#include "demo_questions.h"
#include "session/page_renderer.h"

#include <QRandomGenerator>
#include <QTest>

class TestDamagedPdfs : public QObject
{
    Q_OBJECT

    std::vector<QByteArray> originals;

    // A refused document must leave the renderer empty, with no pages and a null image for page 1;
    // an accepted one has every page rendered and its links read. A failed QVERIFY returns from
    // this helper only, so the caller's loop goes on with its next variant.
    static void exercise(const QByteArray &pdf)
    {
        PageRenderer renderer;
        if (!renderer.load(pdf)) {
            QVERIFY(!renderer.hasDocument());
            QCOMPARE(renderer.pageCount(), 0);
            QVERIFY(renderer.render(1).isNull());
            return;
        }
        for (int page = 1; page <= renderer.pageCount(); ++page) {
            // The image is not checked: a damaged page is only required to come back from the
            // call.
            renderer.render(page);
            for (const LinkArea &link : renderer.links(page))
                QVERIFY(link.pageWidth >= 0 && link.pageHeight >= 0);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        for (const DemoQuestion &q : demoQuestions(DemoLanguage::Ru, QStringLiteral("Математика"), 7))
            if (q.idvop <= 10) // every kind of question of the first topic, the two-page one included
                originals.push_back(q.pdf);
    }

    void empty()
    {
        exercise({});
        exercise(QByteArray("%PDF-1.4\n%%EOF"));
    }

    void truncated()
    {
        for (const QByteArray &pdf : originals)
            for (const double part : {0.1, 0.5, 0.9, 0.99})
                exercise(pdf.left(qsizetype(pdf.size() * part)));
    }

    void bitFlipped()
    {
        // The fixed seed repeats the same flips on every run, so a crash can be reproduced.
        QRandomGenerator random(20261214);
        for (const QByteArray &pdf : originals) {
            for (int variant = 0; variant < 20; ++variant) {
                QByteArray damaged = pdf;
                // Variant 0 flips one bit and variant 19 flips twenty; picking the same bit twice
                // restores it.
                for (int flips = 0; flips < 1 + variant; ++flips) {
                    const qsizetype at = qsizetype(random.bounded(quint32(damaged.size())));
                    damaged[at] = char(damaged[at] ^ (1 << random.bounded(8)));
                }
                exercise(damaged);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestDamagedPdfs)
#include "tst_damaged_pdfs.moc"
