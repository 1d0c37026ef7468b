// A test taken in the main window: its pages and the answers clicked on them.

#include "session_fixture.h"

#include <QComboBox>

class TestTestPages : public SessionFixture
{
    Q_OBJECT

    // Question 6 of the draw, whose document cannot be opened.
    void drawUnreadableQuestion()
    {
        f->insert("LocalTable_DocumentPart", {{"uid_bank", bank},
                                              {"uid_vop", guid(8006)},
                                              {"idvop", 6},
                                              {"Tema", QStringLiteral("Тема")},
                                              {"PravOtv", QStringLiteral("A")},
                                              {"typeshab", 100},
                                              {"Ball", 1},
                                              {"PDFStream", QByteArray("%PDF-1.4 broken")}});
        f->db().runText(QStringLiteral("UPDATE LocalTable_Vib SET B1 = 6"));
    }

private Q_SLOTS:
    void init() { setUp(); }

    void unreadableQuestionLeavesNoZones()
    {
        drawUnreadableQuestion();
        startTest();
        show(1);
        QVERIFY(!view::page(client->window).zones().empty());
        show(6);
        QVERIFY(view::page(client->window).zones().empty());
        QCOMPARE(view::find<QLabel>(client->window, "pageCountLabel")->text(), QStringLiteral("0"));
        click(kZoneA); // where the previous question's box was
        QCOMPARE(answerOf(6), QString());
        QCOMPARE(pageAt(kZoneA), QColor(Qt::white)); // no mark drawn either
    }

    // A notice on the page reads the language chosen while it shows, the Russian still beneath.
    void aNoticeOnThePageFollowsTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("notice");
        QTest::newRow("Kazakh") << 1 << "Сұрақ бетін ашу мүмкін болмады. Операторға хабарласыңыз.";
        QTest::newRow("English") << 2 << "The question page could not be opened. Ask the operator.";
    }
    void aNoticeOnThePageFollowsTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, notice);
        drawUnreadableQuestion();
        startTest();
        show(6);
        const auto *image = view::find<PageImage>(client->window, "pageImage");
        const QString russian = QStringLiteral("Страницу вопроса не удалось открыть. Обратитесь к оператору.");
        QCOMPARE(image->notice(), russian);
        auto *languages = view::find<QComboBox>(client->window, "languageSwitch");
        Q_EMIT languages->activated(language);
        QCOMPARE(image->notice(), notice + QStringLiteral("\n\n") + russian);
        Q_EMIT languages->activated(0);
        QCOMPARE(image->notice(), russian);
    }

    void answersOnThePage()
    {
        startTest();
        show(1);
        click(kZoneB);
        click(kZoneA);
        QCOMPARE(answerOf(1), QStringLiteral("A"));
        QCOMPARE(pageAt(kZoneA), QColor(100, 100, 100));
        QCOMPARE(pageAt(kZoneB), QColor(Qt::white));
        show(2);
        click(kZoneA);
        click(kZoneC);
        click(kZoneA);
        QCOMPARE(answerOf(2), QStringLiteral("C"));
        show(3);
        click(kZoneA); // a typed-answer question takes no clicks
        QCOMPARE(answerOf(3), QString());
        // The answer cell: red while unanswered, bold on white once answered.
        const auto cellColour = [&](int idvop) {
            for (int r = 0; r < grid()->model()->rowCount(); ++r)
                if (client->test().at(r).number == idvop)
                    return grid()
                        ->model()
                        ->index(r, QuestionListModel::AnswerColumn)
                        .data(Qt::BackgroundRole)
                        .value<QBrush>()
                        .color();
            return QColor();
        };
        QCOMPARE(cellColour(1), styleBackground(CellStyle::RowID));
        QCOMPARE(cellColour(3), styleBackground(CellStyle::Error));
        show(2); // the marks come back with the page
        QCOMPARE(pageAt(kZoneC), QColor(100, 100, 100));
        QCOMPARE(pageAt(kZoneA), QColor(Qt::white));
        view::find<QSpinBox>(client->window, "zoomSpin")->setValue(150); // and stay at another zoom
        QCOMPARE(pageAt(kZoneC), QColor(100, 100, 100));
        click(kZoneA);
        QCOMPARE(pageAt(kZoneA), QColor(100, 100, 100));
        // A click counts only while the hand shows: after a new page, the pointer must move first.
        show(1);
        view::page(client->window).pressAt(onScreen(kZoneB));
        QCOMPARE(answerOf(1), QStringLiteral("A"));
        // An edge is outside the zone.
        const QPoint edge = (kZoneB.topLeft() * 2 * zoom() / 150.0).toPoint();
        view::page(client->window).hoverAt(edge);
        QCOMPARE(view::find<PageImage>(client->window, "pageImage")->cursor().shape(), Qt::ArrowCursor);
    }

    // On a small screen the page is larger than its box: each question and each page opens at
    // the top left, where its text begins, whatever the last one was scrolled to; a click on a
    // scroll bar's track moves the page.
    void eachPageOpensAtItsTopLeft()
    {
        client->window.resize(1024, 768);
        startTest();
        view::find<QSpinBox>(client->window, "zoomSpin")->setValue(150);
        PageView *box = view::find<PageView>(client->window, "pageScroll");
        QScrollBar *down = box->verticalScrollBar(), *across = box->horizontalScrollBar();
        QVERIFY(down->maximum() > 0 && across->maximum() > 0);
        const auto scrolledAway = [&] {
            QTest::mouseClick(down, Qt::LeftButton, {}, QPoint(down->width() / 2, down->height() - 30));
            QTest::mouseClick(across, Qt::LeftButton, {}, QPoint(across->width() - 30, across->height() / 2));
            QVERIFY(down->value() > 0 && across->value() > 0);
        };
        // Another question than the one the draw put first, whichever that was.
        show(2);
        scrolledAway();
        show(4);
        QCOMPARE(down->value(), 0);
        QCOMPARE(across->value(), 0);
        scrolledAway();
        QTest::mouseClick(view::find<QPushButton>(client->window, "nextPageButton"), Qt::LeftButton);
        QCOMPARE(view::find<QLabel>(client->window, "currentPageLabel")->text(), QStringLiteral("2"));
        QCOMPARE(down->value(), 0);
        QCOMPARE(across->value(), 0);
        // Marks and the zoom keep the place: the student is reading there.
        show(1);
        scrolledAway();
        const int at = down->value();
        click(kZoneA);
        QCOMPARE(answerOf(1), QStringLiteral("A"));
        QCOMPARE(down->value(), at);
        view::find<QSpinBox>(client->window, "zoomSpin")->setValue(145);
        QVERIFY(down->value() > 0);
    }

    void pagesZoomAndCache()
    {
        startTest();
        show(4);
        QCOMPARE(view::find<QLabel>(client->window, "currentPageLabel")->text(), QStringLiteral("1"));
        QCOMPARE(view::find<QLabel>(client->window, "pageCountLabel")->text(), QStringLiteral("2"));
        QVERIFY(view::page(client->window).zones().empty()); // the first page has no zones
        QTest::mouseClick(view::find<QPushButton>(client->window, "nextPageButton"), Qt::LeftButton);
        QCOMPARE(view::find<QLabel>(client->window, "currentPageLabel")->text(), QStringLiteral("2"));
        QCOMPARE(view::page(client->window).zones().size(), std::size_t(3)); // the second page's own zones
        click(kZoneC);
        QCOMPARE(answerOf(4), QStringLiteral("C"));
        QTest::mouseClick(view::find<QPushButton>(client->window, "nextPageButton"), Qt::LeftButton); // no third page
        QCOMPARE(view::find<QLabel>(client->window, "currentPageLabel")->text(), QStringLiteral("2"));
        QTest::mouseClick(view::find<QPushButton>(client->window, "previousPageButton"), Qt::LeftButton);
        QCOMPARE(view::find<QLabel>(client->window, "currentPageLabel")->text(), QStringLiteral("1"));

        PageImage *image = view::find<PageImage>(client->window, "pageImage");
        QCOMPARE(image->size(), QSize(1191 * 100 / 150, 1684 * 100 / 150));
        view::find<QSpinBox>(client->window, "zoomSpin")->setValue(115);
        QCOMPARE(image->width(), int(1191 / 1.5 * 115 / 100));
        view::find<QSpinBox>(client->window, "zoomSpin")->setValue(150);
        QCOMPARE(image->size(), QSize(1191, 1684));
        view::page(client->window).clear();
        QCOMPARE(image->size(), QSize(1191, 1683));
        QCOMPARE(view::find<QLabel>(client->window, "currentPageLabel")->text(),
                 QStringLiteral("1")); // as before any test
        QCOMPARE(view::find<QLabel>(client->window, "pageCountLabel")->text(), QStringLiteral("1"));
        view::find<QSpinBox>(client->window, "zoomSpin")->setValue(115);
        QCOMPARE(image->size(), QSize(913, 1290));
        view::find<QSpinBox>(client->window, "zoomSpin")->setValue(100);
        QCOMPARE(image->size(), QSize(794, 1122));
        QTest::keyClick(view::find<QSpinBox>(client->window, "zoomSpin"), Qt::Key_PageUp); // the fast step
        QCOMPARE(view::find<QSpinBox>(client->window, "zoomSpin")->value(), 125);
        QTest::keyClick(view::find<QSpinBox>(client->window, "zoomSpin"), Qt::Key_Up);
        QCOMPARE(view::find<QSpinBox>(client->window, "zoomSpin")->value(), 130);
        view::find<QSpinBox>(client->window, "zoomSpin")->setValue(100);
        // Narrower than the box less 10 pixels: centred.
        PageView *box = view::find<PageView>(client->window, "pageScroll");
        QCOMPARE(image->x(), box->width() - 10 > 794 ? (box->width() - 10 - 794) / 2 : 0);

        // Each document is fetched once: gone from the database, the question still shows.
        f->db().runText(QStringLiteral("UPDATE LocalTable_DocumentPart SET PDFStream = NULL"));
        show(1);
        show(4);
        QCOMPARE(view::find<QLabel>(client->window, "pageCountLabel")->text(), QStringLiteral("2"));
    }

    void damagedDocumentShowsANoticeInsteadOfThePage()
    {
        f->db().runText(
            QStringLiteral("UPDATE LocalTable_DocumentPart SET PDFStream = CAST('broken' AS BLOB) WHERE idvop = 3"));
        startTest();
        show(4);
        show(3);
        QCOMPARE(view::find<QLabel>(client->window, "pageCountLabel")->text(),
                 QStringLiteral("0")); // question 4's page is gone
        QVERIFY(view::page(client->window).zones().empty());
        show(4);
        QCOMPARE(view::find<QLabel>(client->window, "pageCountLabel")->text(),
                 QStringLiteral("2")); // a good document shows again
    }

    // While the student reads, the questions before and after are made ready; a switch to one
    // shows exactly what rendering it would, answer marks included, and no more than those two
    // pages are ever kept.
    void preparedQuestionsShowAsRenderedOnes()
    {
        startTest();
        const PagePrefetch &prefetch = view::page(client->window).prefetch();
        const TestRun &test = client->test();
        const auto rowOf = [&](int r) { return grid()->model()->index(r, QuestionListModel::NumberColumn); };
        // Answers on two questions, so that the marks must come back on their prepared pages.
        for (int r = 0; r < test.count(); ++r) {
            grid()->setCurrentIndex(rowOf(r));
            if (test.at(client->focusedRow()).kind == QuestionKind::MultipleChoice ||
                test.at(client->focusedRow()).kind == QuestionKind::SingleChoice)
                click(test.at(client->focusedRow()).kind == QuestionKind::MultipleChoice ? kZoneC : kZoneA);
        }
        grid()->setCurrentIndex(rowOf(0));
        for (int r = 0; r + 1 < test.count(); ++r) {
            QTRY_VERIFY_WITH_TIMEOUT(!prefetch.busy() && prefetch.isPrepared(test.at(r + 1).id), 5000);
            QVERIFY(prefetch.preparedCount() <= 2);
            QTest::mouseClick(view::find<QPushButton>(client->window, "nextQuestionButton"), Qt::LeftButton);
            QCOMPARE(client->focusedRow() + 1, r + 2);
            QVERIFY(!prefetch.isPrepared(test.at(client->focusedRow()).id)); // taken, not rendered again
            PageRenderer fresh;
            QVERIFY(fresh.load(test.at(client->focusedRow()).document));
            QImage expected = fresh.render(1);
            redrawAnswer(expected, fresh.links(1), test.at(client->focusedRow()).kind,
                         test.at(client->focusedRow()).answer);
            QCOMPARE(view::find<PageView>(client->window, "pageScroll")->bitmap(), expected);
            QCOMPARE(view::page(client->window).zones().size(), fresh.links(1).size());
        }
        // Far jumps: what was being made ready for questions left behind is dropped.
        grid()->setCurrentIndex(rowOf(0));
        grid()->setCurrentIndex(rowOf(test.count() - 1));
        QTRY_VERIFY_WITH_TIMEOUT(!prefetch.busy(), 5000);
        QCOMPARE(prefetch.preparedCount(), 1);
        QVERIFY(prefetch.isPrepared(test.at(test.count() - 2).id));
    }

    // Before a test and after it the page is a white sheet of A4, painted by the page's
    // background rather than made as an image.
    void blankPageIsPaintedNotMade()
    {
        client->signIn({QStringLiteral("1234567"), QStringLiteral("Иванов")});
        PageView *page = view::find<PageView>(client->window, "pageScroll");
        QVERIFY(page->bitmap().isNull());
        QCOMPARE(page->image()->size(), QSize(1191 * zoom() / 150, 1683 * zoom() / 150));
        QVERIFY(page->image()->picture().isNull());
        client->startDiscipline(0);
        QVERIFY(session()->testRunning());
        QVERIFY(!page->bitmap().isNull());
        client->recorded.answers = {true};
        finish();
        QVERIFY(client->settle());
        QVERIFY(page->bitmap().isNull());
        QCOMPARE(page->image()->size(), QSize(1191 * zoom() / 150, 1683 * zoom() / 150));
        QCOMPARE(page->image()->grab().toImage().pixelColor(50, 50), QColor(Qt::white));
    }

    void iconButtonsAndThePageHaveNames()
    {
        TestTab testTab;
        TestTab *tab = &testTab;
        for (QWidget *w : std::initializer_list<QWidget *>{
                 view::find<QPushButton>(*tab, "previousQuestionButton"),
                 view::find<QPushButton>(*tab, "nextQuestionButton"),
                 view::find<QPushButton>(*tab, "previousPageButton"), view::find<QPushButton>(*tab, "nextPageButton"),
                 view::find<PageView>(*tab, "pageScroll"), view::find<GridView>(*tab, "questionGrid"),
                 view::find<QSpinBox>(*tab, "zoomSpin")})
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        QCOMPARE(view::find<QPushButton>(*tab, "nextQuestionButton")->accessibleName(),
                 QStringLiteral("Следующий вопрос"));
    }
};

QTEST_MAIN(TestTestPages)
#include "tst_test_pages.moc"
