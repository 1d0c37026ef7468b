// The worker that makes the questions beside the shown one ready.

#include "question_pdf.h"
#include "session/page_prefetch.h"
#include "session/page_renderer.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The caller's text is what makes one page differ from another, so a mix-up between documents
// shows in the image.
QByteArray pdfWith(const QString &text)
{
    PdfPage page;
    page.paragraphs << text;
    page.options.push_back({QChar(u'A'), QStringLiteral("да"), {}, false});
    return buildQuestionPdf({page});
}

} // namespace

class TestPagePrefetch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void preparesWhatIsWantedAsTheRendererWould()
    {
        PagePrefetch prefetch;
        QSignalSpy ready(&prefetch, &PagePrefetch::ready);
        const QByteArray known = pdfWith(QStringLiteral("первый")), fetched = pdfWith(QStringLiteral("второй"));
        QStringList fetches;
        // An entry with bytes is prepared from them directly; one with an empty array has its
        // bytes asked from the callback. The callback uses local variables by reference, so they
        // must live until the work is done.
        prefetch.want({{QStringLiteral("known"), known}, {QStringLiteral("fetched"), {}}}, [&](const QString &uid) {
            fetches << uid; // on the worker; read only after it is done
            return fetched;
        });
        // Keeps the event loop running while it waits, so reports from the worker can be
        // delivered.
        QTRY_COMPARE(ready.count(), 2);
        QCOMPARE(fetches, QStringList{QStringLiteral("fetched")});
        QCOMPARE(prefetch.preparedCount(), 2);
        const auto page = prefetch.take(QStringLiteral("fetched"));
        QVERIFY(page);
        PageRenderer renderer;
        QVERIFY(renderer.load(fetched));
        // Compared pixel by pixel with a page rendered here from the same bytes.
        QCOMPARE(page->firstPage, renderer.render(1));
        QCOMPARE(page->links.size(), renderer.links(1).size());
        QCOMPARE(page->pageCount, 1);
        QVERIFY(!prefetch.take(QStringLiteral("fetched"))); // taken once
    }

    // A switch to the question being made ready takes the worker's page instead of rendering
    // it a second time, and the worker's later report of it changes nothing.
    void takingTheOneInFlightWaitsForIt()
    {
        PagePrefetch prefetch;
        prefetch.want({{QStringLiteral("q"), pdfWith(QStringLiteral("сейчас"))}}, {});
        // No events are handled between want() and take(), so the page is still counted as in work
        // when it is asked for.
        QVERIFY(prefetch.busy());
        const auto page = prefetch.take(QStringLiteral("q"));
        QVERIFY(page && !page->firstPage.isNull());
        QVERIFY(!prefetch.busy());
        // Gives a late report time to arrive; it must not put the page already taken back among
        // the prepared ones.
        QTest::qWait(50);
        QCOMPARE(prefetch.preparedCount(), 0);
    }

    // The second want() replaces the first list, so its question is dropped even if the worker had
    // begun it. Bytes that are no PDF end without a prepared page and without a ready signal,
    // which leaves one of each.
    void lateAndFailedWorkIsDropped()
    {
        PagePrefetch prefetch;
        QSignalSpy ready(&prefetch, &PagePrefetch::ready);
        prefetch.want({{QStringLiteral("left behind"), pdfWith(QStringLiteral("старый"))}}, {});
        prefetch.want({{QStringLiteral("now"), pdfWith(QStringLiteral("новый"))}, {QStringLiteral("unreadable"), {}}},
                      [](const QString &) { return QByteArray("not a pdf"); });
        QTRY_VERIFY(!prefetch.busy());
        QTest::qWait(50);
        QVERIFY(!prefetch.isPrepared(QStringLiteral("left behind")));
        QVERIFY(!prefetch.isPrepared(QStringLiteral("unreadable")));
        QVERIFY(prefetch.isPrepared(QStringLiteral("now")));
        QCOMPARE(prefetch.preparedCount(), 1);
        QCOMPARE(ready.count(), 1);
    }

    // The interface thread loads and renders its own documents while the worker prepares
    // others, round after round: every page comes out as a lone render makes it.
    void theInterfaceRendersBesideTheWorker()
    {
        constexpr int kDocuments = 4;
        std::vector<QByteArray> pdfs;
        // Rendered before the worker exists, so these images serve as the undisturbed reference.
        std::vector<QImage> alone;
        for (int i = 0; i < kDocuments; ++i) {
            pdfs.push_back(pdfWith(QStringLiteral("страница %1").arg(i)));
            PageRenderer renderer;
            QVERIFY(renderer.load(pdfs.back()));
            alone.push_back(renderer.render(1));
            QVERIFY(!alone.back().isNull());
        }
        PagePrefetch prefetch;
        PageRenderer shown;
        for (int round = 0; round < 40; ++round) {
            // Round 3 shows document 3 and asks for 0 and 1; the next round then shows 0, so each
            // document is in turn shown here and prepared by the worker.
            const int now = round % kDocuments, next = (round + 1) % kDocuments, after = (round + 2) % kDocuments;
            prefetch.want({{QString::number(next), pdfs[next]}, {QString::number(after), pdfs[after]}}, {});
            QVERIFY(shown.load(pdfs[now]));
            QCOMPARE(shown.render(1), alone[now]);
            // This may come back empty, and then the test waits until the page is prepared and
            // takes it again.
            std::optional<PreparedPage> page = prefetch.take(QString::number(next));
            if (!page) {
                QTRY_VERIFY(prefetch.isPrepared(QString::number(next)));
                page = prefetch.take(QString::number(next));
            }
            QVERIFY(page);
            QCOMPARE(page->firstPage, alone[next]);
        }
    }
};

QTEST_MAIN(TestPagePrefetch)
#include "tst_page_prefetch.moc"
