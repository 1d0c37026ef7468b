// Results the server did not take: kept on the workstation, stored at the next start, or set aside.

#include "journal_read.h"
#include "save_texts.h"
#include "session_fixture.h"

class TestKeptResults : public SessionFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { setUp(); }

    // A result the server never took waits in the journal, final; the next start of the client on
    // this account stores it before anybody signs in, and it is stored once.
    void keptResultIsStoredAtTheNextStart()
    {
        PreparedResult prepared;
        keepATest(prepared);
        if (QTest::currentTestFailed())
            return;
        // Meanwhile the same discipline draws no new test.
        session()->signOut();
        client->signIn({QStringLiteral("1234567"), QStringLiteral("Иванов")});
        client->recorded.shown.clear();
        client->startDiscipline(0);
        QVERIFY(!session()->test());
        QVERIFY2(client->recorded.shown.join(u'|').contains(QStringLiteral("ещё не записан в базу данных")),
                 qPrintable(client->recorded.shown.join(u'|')));
        QCOMPARE(f->count("LocalTable_Res"), 0);

        client.reset(); // the client closed
        client = std::make_unique<ClientFixture>(f->folder(), buildFileVersion());
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
        QCOMPARE(f->db().runText(QStringLiteral("SELECT kp FROM LocalTable_Res")).real(0, u"kp"), 1.0);
        QCOMPARE(client->recorded.shown.size(), 1);
        QVERIFY2(client->recorded.shown.first().startsWith(QStringLiteral("i:Студент: ")) &&
                     client->recorded.shown.first().contains(QStringLiteral("Результат сохранён.")),
                 qPrintable(client->recorded.shown.first()));
        // Once more: nothing is left to store, and nothing is stored twice.
        const QString journalFolder = client->setup.journalFolder;
        client.reset();
        QString unreadable;
        QVERIFY(readJournal(journalFolder, unreadable).pending.empty());
        client = std::make_unique<ClientFixture>(f->folder(), buildFileVersion());
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
        QVERIFY(client->recorded.shown.isEmpty());
    }

    // A kept result meets a row of its student and discipline already stored. Only a row with
    // its very answers and score is its own, written by a try whose reply never came: then the
    // student reads that it is stored, with the score. Any other row is another result (from
    // another workstation, say): this one is not stored, the student reads so, and it waits for
    // the operator with its answers and score.
    void keptResultMeetsAStoredRow_data()
    {
        QTest::addColumn<QString>("changed"); // how the stored row differs from the kept result's
        QTest::addColumn<bool>("own");
        QTest::newRow("its own late insert") << QString() << true;
        QTest::newRow("other answers") << QStringLiteral("UPDATE LocalTable_Res SET detailres = CAST('<RES/>' AS BLOB)")
                                       << false;
        QTest::newRow("the same answers, another score")
            << QStringLiteral("UPDATE LocalTable_Res SET kp = kp + 1, nb = nb + 1") << false;
        QTest::newRow("another number of questions")
            << QStringLiteral("UPDATE LocalTable_Res SET kv = kv + 1") << false;
    }

    void keptResultMeetsAStoredRow()
    {
        QFETCH(QString, changed);
        QFETCH(bool, own);
        PreparedResult prepared;
        keepATest(prepared);
        if (QTest::currentTestFailed())
            return;
        {
            MainConnection server(f->factory());
            QCOMPARE(storeResult(server, prepared, QLocale::c()).status, SaveStatus::Stored);
        }
        if (!changed.isEmpty())
            f->db().runText(changed);
        const QString journalFolder = client->setup.journalFolder;
        client.reset();

        const LogCapture log;
        client = std::make_unique<ClientFixture>(f->folder(), buildFileVersion());
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
        const QString student = QStringLiteral("i:Студент: Иванов Пётр Сергеевич (ИКС 1234567)\n");
        const QString discipline = QStringLiteral("Дисциплина: ") + prepared.discipline;
        QCOMPARE(client->recorded.shown.size(), 1);
        const QString shown = client->recorded.shown.first();
        if (own)
            QVERIFY2(shown.startsWith(student + QStringLiteral("Результат сохранён.\n") + kStoredBeforeLine + u'\n' +
                                      discipline + u'\n') &&
                         shown.contains(QStringLiteral("1 из 5 (20 %), оценка: зачтено")),
                     qPrintable(shown));
        else
            QCOMPARE(shown, student + kAlreadySavedMessage + u'\n' + discipline +
                                QStringLiteral("\nОтветы этого теста сохранены на этом компьютере для оператора."));
        QCOMPARE(log.of("quizorium.save").filter(QStringLiteral("set aside for the operator")).isEmpty(), own);
        verifySetAsideOrNot(journalFolder, prepared, !own);
    }

    // The test saved at its end meets a row of its student and discipline already stored. Its own
    // row, left by an earlier try that hung past its deadline (the very answers and score), reads
    // as stored, with the score. Any other is another result: this one is not stored, the student
    // reads so, and it waits for the operator with its answers and score; the row stays as it was.
    void savedTestMeetsAStoredRow_data()
    {
        QTest::addColumn<QString>("changed"); // how the stored row differs from this test's
        QTest::addColumn<bool>("timeUp");     // saved by the time running out, not "Завершить тест"
        QTest::addColumn<bool>("own");
        QTest::newRow("its own late insert") << QString() << false << true;
        QTest::newRow("its own late insert, time up") << QString() << true << true;
        QTest::newRow("other answers") << QStringLiteral("UPDATE LocalTable_Res SET detailres = CAST('<RES/>' AS BLOB)")
                                       << false << false;
        QTest::newRow("another score, time up")
            << QStringLiteral("UPDATE LocalTable_Res SET kp = kp + 1, nb = nb + 1") << true << false;
    }

    void savedTestMeetsAStoredRow()
    {
        QFETCH(QString, changed);
        QFETCH(bool, timeUp);
        QFETCH(bool, own);
        startTest();
        show(1);
        click(kZoneB);
        const PreparedResult prepared = prepareResult(client->test());
        {
            MainConnection server(f->factory());
            QCOMPARE(storeResult(server, prepared, QLocale::c()).status, SaveStatus::Stored);
        }
        if (!changed.isEmpty())
            f->db().runText(changed);
        const QString storedRow = QStringLiteral("SELECT kv, kp, sb, nb, detailres FROM LocalTable_Res");
        const ResultSet before = f->db().runText(storedRow);
        client->recorded.shown.clear();
        const LogCapture log;
        if (timeUp) {
            pass(900);
        } else {
            client->recorded.answers = {true};
            QTest::mouseClick(view::find<QPushButton>(client->window, "finishButton"), Qt::LeftButton);
        }
        QVERIFY(client->settle());
        QVERIFY(!session()->testRunning());

        const QString discipline = QStringLiteral("Дисциплина: ") + prepared.discipline;
        const QString shown = client->recorded.shown.value(client->recorded.shown.size() - 1);
        if (own)
            QVERIFY2(shown.startsWith(
                         QStringLiteral("i:") + (timeUp ? QStringLiteral("Время теста истекло.\n") : QString()) +
                         QStringLiteral("Результат сохранён.\n") + kStoredBeforeLine + u'\n' + discipline + u'\n') &&
                         shown.contains(QStringLiteral("1 из 5 (20 %), оценка: зачтено")),
                     qPrintable(shown));
        else
            QCOMPARE(shown, QStringLiteral("i:") + kAlreadySavedMessage + u'\n' + discipline +
                                QStringLiteral("\nОтветы этого теста сохранены на этом компьютере для оператора."));
        QCOMPARE(log.of("quizorium.save").filter(QStringLiteral("set aside for the operator")).isEmpty(), own);
        // The server's one row, as it was.
        QCOMPARE(f->count("LocalTable_Res"), 1);
        const ResultSet after = f->db().runText(storedRow);
        for (const char16_t *column : {u"kv", u"kp", u"sb", u"nb"})
            QCOMPARE(after.real(0, column), before.real(0, column));
        QCOMPARE(after.bytes(0, u"detailres"), before.bytes(0, u"detailres"));
        const QString journalFolder = client->setup.journalFolder;
        verifySetAsideOrNot(journalFolder, prepared, !own);
    }

    // The summary of a kept result reads as that of a result stored at once.
    void keptSummaryReadsBack()
    {
        PreparedResult prepared;
        prepared.discipline = QStringLiteral("Математика");
        prepared.countByPoints = true;
        prepared.score = {30, 2550, 60, 4150, 85, 69};
        PendingResult kept;
        kept.summary = pendingSummaryRecord(prepared, true);
        const auto [back, timeUp] = preparedFromPending(kept);
        QVERIFY(timeUp);
        QCOMPARE(back.discipline, prepared.discipline);
        QVERIFY(back.countByPoints && !back.countByQuestions);
        QCOMPARE(back.score.kpHundredths, 2550);
        QCOMPARE(back.score.nbHundredths, 4150);
        QCOMPARE(back.score.procentBall, 69.0);
        SaveOutcome outcome;
        outcome.status = SaveStatus::Stored;
        outcome.score = back.score;
        outcome.grades.byPoints = QStringLiteral("хорошо");
        QCOMPARE(describe(resultSummary(back, outcome, timeUp)),
                 QStringLiteral("Время теста истекло.\nРезультат сохранён.\nДисциплина: Математика\n"
                                "Баллов: %1 из 60 (69 %), оценка: хорошо")
                     .arg(decimalText(41.5)));
    }
};

QTEST_MAIN(TestKeptResults)
#include "tst_kept_results.moc"
