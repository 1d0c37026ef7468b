/*
 * Exercises the in-memory tables that hold a session's records, without a database or a window. A
 * row is changed through append() or edit() and stored by post(), or dropped by cancel(); a cursor
 * counted from 1 marks the current row, and a filter narrows what the cursor and row count see.
 * The last test ties a table to an item model and a selection, which have to follow each other in
 * both directions.
 */
#include "records/session_state.h"
#include "records/test_question_model.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

class TestMemoryTable : public QObject
{
    Q_OBJECT

    static void fill(TestTable &t, std::initializer_list<const char16_t *> topics)
    {
        t.open();
        // Closing keeps the rows, so a refill has to drop them or the new ones would be added
        // behind the old.
        t.clear();
        int n = 0;
        for (const char16_t *topic : topics) {
            TestQuestionRow &row = t.append();
            row.rowid = ++n;
            row.Tema = QString::fromUtf16(topic);
            t.post();
        }
    }

private Q_SLOTS:
    void closedTableReportsNoRows()
    {
        SessionState s;
        QCOMPARE(s.testQuestions.rowCount(), 0);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, s.testQuestions.append());
        fill(s.testQuestions, {u"a", u"b"});
        QCOMPARE(s.testQuestions.rowCount(), 2);
        s.testQuestions.close();
        QCOMPARE(s.testQuestions.rowCount(), 0);
        QVERIFY(!s.testQuestions.hasCurrent());
        QVERIFY(!s.testQuestions.first());
        s.testQuestions.open(); // rows are kept while closed; fills clear them
        QCOMPARE(s.testQuestions.rowCount(), 2);
    }

    void appendEditPostAndTypedFields()
    {
        TestTable t;
        fill(t, {u"алгебра", u"геометрия"});
        QCOMPARE(t.recNo(), 2); // append leaves the cursor on the new row
        QVERIFY(t.setRecNo(1));
        // The edit works on a pending copy: current() goes on giving the stored row until post().
        t.edit().VashOtv = QStringLiteral("A");
        QCOMPARE(t.current().VashOtv, QString()); // not stored before post
        t.post();
        QCOMPARE(t.asText(u"vashotv"), QStringLiteral("A"));
        t.edit();
        // Beyond the 32-bit limit of 2,147,483,647, so a narrower field would not give this number
        // back.
        t.setValue(u"SizePDF", qint64(5'000'000'000));
        t.setValue(u"PDFStream", QByteArray("%PDF"));
        t.cancel();
        QCOMPARE(t.asInt(u"SizePDF"), 0);
        t.edit();
        t.setValue(u"SizePDF", qint64(5'000'000'000));
        t.post();
        QCOMPARE(t.asInt(u"SizePDF"), 5'000'000'000);
        QCOMPARE(t.asInt(u"rowid"), 1);
        // Record numbers run from 1 to the row count. With two rows, 3 and 0 are both refused.
        QVERIFY(!t.setRecNo(3));
        QVERIFY(!t.setRecNo(0));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, t.value(u"nosuchfield"));
        // The last edit was ended by post(), so there is no pending row to write to.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, t.setValue(u"Tema", QStringLiteral("x")));
    }

    void locateIgnoresCase()
    {
        TopicCounterTable t;
        t.open();
        for (const char16_t *topic : {u"первая тема", u"Тема с 'апострофом'", u"ТРЕТЬЯ"})
            t.append().Tema = QString::fromUtf16(topic), t.post();
        // Letter case is ignored in the field name as well as in the text, and the apostrophes are
        // ordinary characters.
        QVERIFY(t.locate(u"tema", QStringLiteral("тема с 'АПОСТРОФОМ'")));
        QCOMPARE(t.recNo(), 2);
        QVERIFY(t.locate(u"Tema", QStringLiteral("третья")));
        QCOMPARE(t.recNo(), 3);
        // Only case is forgiven: the trailing space makes this a different text.
        QVERIFY(!t.locate(u"Tema", QStringLiteral("третья ")));
        QCOMPARE(t.recNo(), 3); // a failed locate does not move
    }

    void deleteCurrent()
    {
        TestTable t;
        fill(t, {u"a", u"b", u"c"});
        t.setRecNo(2);
        t.deleteCurrent();
        QCOMPARE(t.rowCount(), 2);
        QCOMPARE(t.current().Tema, QStringLiteral("c")); // the next row becomes current
        t.deleteCurrent();
        QCOMPARE(t.current().Tema, QStringLiteral("a")); // past the end: the last row
        t.deleteCurrent();
        QVERIFY(t.isEmpty());
        QVERIFY_THROWS_EXCEPTION(std::logic_error, t.deleteCurrent());
    }

    void filterOnAndOff()
    {
        CandidateTable t;
        t.open();
        for (int i = 1; i <= 6; ++i) {
            auto &row = t.append();
            row.idvop = i;
            row.Ball = i % 3;
            // Even numbers get the lower-case topic, so the filter below lets through 2, 4 and 6.
            row.Tema = i % 2 ? QStringLiteral("Тема") : QStringLiteral("тема");
            t.post();
        }
        // Filters compare text with letter case.
        t.setFilter([](const CandidateRow &r) { return r.Tema == u"тема" && !r.SelectedVop; });
        QCOMPARE(t.rowCount(), 6); // not yet switched on
        t.setFiltered(true);
        QCOMPARE(t.rowCount(), 3);
        QVERIFY(t.first());
        QCOMPARE(t.current().idvop, 2);
        // Record numbers count only the rows the filter shows, so the third is idvop 6 and not 3.
        QVERIFY(t.setRecNo(3));
        QCOMPARE(t.current().idvop, 6);
        // A posted edit that leaves the filter drops the row from view.
        t.first();
        t.edit().SelectedVop = true;
        t.post();
        QCOMPARE(t.rowCount(), 2);
        // Row 2 has left the view, and the cursor moves on to the next visible row instead of
        // staying on a hidden one.
        QCOMPARE(t.current().idvop, 4);
        // An appended row outside the filter is stored but not seen.
        t.append().Tema = QStringLiteral("Тема");
        t.post();
        QCOMPARE(t.rowCount(), 2);
        t.setFiltered(false);
        // The six original rows plus the appended one, which the filter had kept out of sight.
        QCOMPARE(t.rowCount(), 7);
        // Counted from 0 over the stored rows, whatever the filter: index 1 is the row with idvop
        // 2.
        QCOMPARE(t.allRows().at(1).SelectedVop, true);
    }

    void modelFollowsAndMovesCursor()
    {
        TestTable t;
        TestQuestionModel model(t);
        QItemSelectionModel selection(&model);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        fill(t, {u"a", u"b", u"c"});
        QVERIFY(resets.count() > 0);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 14);
        QCOMPARE(model.headerData(12, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("VashOtv"));
        model.attach(&selection);
        // Filling left the cursor on record 3, which is model row 2: records count from 1 and
        // model rows from 0.
        QCOMPARE(selection.currentIndex().row(), 2);

        selection.setCurrentIndex(model.index(0, 3), QItemSelectionModel::ClearAndSelect);
        QCOMPARE(t.recNo(), 1);
        // Created only now, so that it counts this one edit and not the signals from filling the
        // table.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        t.edit().VashOtv = QStringLiteral("B");
        t.post();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.data(model.index(0, model.columnOf(u"VashOtv"))).toString(), QStringLiteral("B"));

        // The other direction: moving the table's cursor has to carry the view's selection along.
        t.setRecNo(2);
        QCOMPARE(selection.currentIndex().row(), 1);
        t.close();
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestMemoryTable)
#include "tst_memory_table.moc"
