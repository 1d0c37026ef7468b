// The end of a test taken in the main window: its clock, the finish, the save and closing.

#include "session_fixture.h"

class TestTestSession : public SessionFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { setUp(); }

    void timerEndsAndSaves()
    {
        startTest();
        QCOMPARE(view::find<QLineEdit>(client->window, "timerField")->text(), QStringLiteral("0 из 900")); // 45 s x 20
        QCOMPARE(view::find<QLabel>(client->window, "remainingLabel")->text(), QStringLiteral("осталось 15:00"));
        QVERIFY(!view::find<QLineEdit>(client->window, "timerField")->property("late").toBool());
        QVERIFY(session()->timerActive());
        for (int i = 0; i < 839; ++i)
            pass(1);
        QVERIFY(!view::find<QLineEdit>(client->window, "timerField")->property("late").toBool()); // 61 s left
        pass(1);
        QVERIFY(view::find<QLineEdit>(client->window, "timerField")->property("late").toBool()); // the last minute
        for (int i = 0; i < 59; ++i)
            pass(1);
        QVERIFY(session()->testRunning());
        QCOMPARE(view::find<QLineEdit>(client->window, "timerField")->text(), QStringLiteral("899 из 900"));
        QCOMPARE(view::find<QLabel>(client->window, "remainingLabel")->text(), QStringLiteral("осталось 0:01"));
        QVERIFY(view::find<QLineEdit>(client->window, "timerField")->property("late").toBool());
        pass(1);
        // Nobody was asked; the student reads what was stored, and that the time ran out.
        QCOMPARE(client->recorded.shown.size(), 1);
        const QString summary = client->recorded.shown.first();
        QVERIFY2(summary.startsWith(QStringLiteral("i:Время теста истекло.\nРезультат сохранён.\nДисциплина: ")),
                 qPrintable(summary));
        QCOMPARE(f->count("LocalTable_Res"), 1);
        const ResultSet stored = f->db().runText(QStringLiteral("SELECT sb, procentb, ocenkab FROM LocalTable_Res"));
        QVERIFY2(summary.contains(QStringLiteral("Баллов: 0 из %1 (%2 %), оценка: %3")
                                      .arg(stored.integer(0, u"sb"))
                                      .arg(stored.real(0, u"procentb"))
                                      .arg(stored.text(0, u"ocenkab"))),
                 qPrintable(summary));
        QCOMPARE(view::find<QLineEdit>(client->window, "timerField")->text(), QStringLiteral("отключен"));
        QVERIFY(!session()->timerActive());
        QVERIFY(view::find<QPushButton>(client->window, "chooseDisciplineButton")->isEnabled());
        QVERIFY(!session()->test());
    }

    void timeLimits_data()
    {
        QTest::addColumn<int>("perQuestion"); // the discipline's seconds a question
        QTest::addColumn<int>("questions");   // the template's number of questions
        QTest::addColumn<QString>("timer");   // what the student reads; none: the start is refused
        QTest::newRow("45 s x 20") << 45 << 20 << QStringLiteral("0 из 900");
        QTest::newRow("the largest that fits") << 1 << 2147483647 << QStringLiteral("0 из 2147483647");
        QTest::newRow("3000 million seconds") << 60 << 50000000 << QString();
        QTest::newRow("2^31 seconds") << 65536 << 32768 << QString();
        QTest::newRow("far beyond") << 100000 << 50000 << QString();
        QTest::newRow("a negative count") << 45 << -1 << QString();
        QTest::newRow("untimed, any count") << 0 << 2147483647 << QStringLiteral("отключен");
        QTest::newRow("negative seconds: untimed") << -5 << -20 << QStringLiteral("отключен");
    }

    void timeLimits()
    {
        QFETCH(int, perQuestion);
        QFETCH(int, questions);
        QFETCH(QString, timer);
        f->db().runText(QStringLiteral("UPDATE LocalTable_TrajectoryDis SET timer_vop = :t"),
                        {{QStringLiteral("t"), perQuestion}});
        f->db().runText(QStringLiteral("UPDATE LocalTable_Vib SET allvop = :n"), {{QStringLiteral("n"), questions}});
        const LogCapture log;
        client->signIn({QStringLiteral("1234567"), QStringLiteral("Иванов")});
        client->startDiscipline(0);
        // Whoever keeps the workstation reads why the test did not start.
        QCOMPARE(log.containing(QStringLiteral("test not started: 1234567 TimeLimitWrong")).size(),
                 timer.isEmpty() ? 1 : 0);
        if (!timer.isEmpty()) {
            QVERIFY(session()->testRunning());
            QCOMPARE(view::find<QLineEdit>(client->window, "timerField")->text(), timer);
            QVERIFY(client->recorded.shown.isEmpty());
            return;
        }
        QVERIFY(!session()->test());
        QCOMPARE(view::find<QLineEdit>(client->window, "timerField")->text(), QStringLiteral("отключен"));
        QCOMPARE(client->recorded.shown,
                 QStringList{QStringLiteral("e:Время теста этой дисциплины задано неверно: время на вопрос (timer_vop) "
                                            "— %1 с, число вопросов шаблона выборки (allvop) — %2; из них не "
                                            "получается допустимое ограничение времени. Тест не может быть запущен; "
                                            "обратитесь к администратору.")
                                 .arg(perQuestion)
                                 .arg(questions)});
    }

    void noLimitWithoutQuestionsInTheTemplate()
    {
        f->db().runText(QStringLiteral("UPDATE LocalTable_Vib SET allvop = 0"));
        startTest();
        QCOMPARE(view::find<QLineEdit>(client->window, "timerField")->text(), QStringLiteral("0 из 0"));
        for (int i = 0; i < 5; ++i)
            pass(1);
        QVERIFY(session()->testRunning());
    }

    void timeIsTheClocksNotTheTicks()
    {
        startTest();
        // A stopped or busy process misses ticks: the seconds still count.
        pass(20);
        QCOMPARE(view::find<QLineEdit>(client->window, "timerField")->text(), QStringLiteral("20 из 900"));
        for (int i = 0; i < 5; ++i)
            session()->tick(); // ticks without time passing add nothing
        QCOMPARE(session()->elapsed(), 20);
        pass(5000); // far past the limit: saved once, at the limit
        QVERIFY(!session()->testRunning());
        QCOMPARE(f->count("LocalTable_Res"), 1);
    }

    void answersFreezeWhenTheTimeIsUp()
    {
        startTest();
        show(1);
        click(kZoneA);
        QCOMPARE(answerOf(1), QStringLiteral("A"));
        f->db().runText(QStringLiteral("ALTER TABLE LocalTable_Res RENAME TO Res_Away"));
        pass(900);
        QCOMPARE(f->count("Res_Away"), 0);
        QVERIFY(session()->answersFrozen());
        QVERIFY(session()->testRunning()); // the answers are back for another save
        show(1);
        click(kZoneB);
        QCOMPARE(answerOf(1), QStringLiteral("A"));
        show(3);
        const QModelIndex typed = grid()->model()->index(client->focusedRow(), QuestionListModel::AnswerColumn);
        QVERIFY(!(typed.flags() & Qt::ItemIsEditable));
        f->db().runText(QStringLiteral("ALTER TABLE Res_Away RENAME TO LocalTable_Res"));
        client->recorded.answers = {true};
        QTest::mouseClick(view::find<QPushButton>(client->window, "finishButton"), Qt::LeftButton);
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
        QVERIFY(!session()->testRunning());
    }

    void historyThatCannotBeReadAfterTheSaveEndsTheTestNormally_data()
    {
        QTest::addColumn<bool>("timeOut");
        QTest::newRow("time out") << true;
        QTest::newRow("Завершить тест") << false;
    }

    void historyThatCannotBeReadAfterTheSaveEndsTheTestNormally()
    {
        QFETCH(bool, timeOut);
        startTest();
        f->db().runText(QStringLiteral("ALTER TABLE TableDis RENAME TO Dis_Away")); // the history reads it
        client->recorded.shown.clear();
        client->recorded.answers = {true};
        if (timeOut)
            pass(900);
        else
            QTest::mouseClick(view::find<QPushButton>(client->window, "finishButton"), Qt::LeftButton);
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
        QVERIFY(!session()->testRunning());
        QCOMPARE(view::find<QLineEdit>(client->window, "timerField")->text(), QStringLiteral("отключен"));
        QVERIFY(view::find<QPushButton>(client->window, "chooseDisciplineButton")->isEnabled());
        // One message says it, the driver's line under it; no box of the driver's own before it.
        const QStringList lines = client->recorded.shown.last().split(u'\n');
        QCOMPARE(lines.first(),
                 QStringLiteral("i:Результат теста сохранён, но список результатов не удалось обновить."));
        QVERIFY2(lines.size() == 2 && !lines.last().isEmpty(), qPrintable(client->recorded.shown.last()));
        for (const QString &shown : client->recorded.shown)
            QVERIFY2(!shown.startsWith(QStringLiteral("e:")), qPrintable(shown));
    }

    void untimedDiscipline()
    {
        f->db().runText(QStringLiteral("UPDATE LocalTable_TrajectoryDis SET timer_vop = 0"));
        startTest();
        QCOMPARE(view::find<QLineEdit>(client->window, "timerField")->text(), QStringLiteral("отключен"));
        QVERIFY(!session()->timerActive());
    }

    void finishEarlyAsksFirst()
    {
        startTest();
        client->recorded.answers = {false};
        QTest::mouseClick(view::find<QPushButton>(client->window, "finishButton"), Qt::LeftButton);
        QVERIFY(client->settle());
        // The question stays as it is; a line says how many questions have no answer yet.
        QCOMPARE(client->recorded.shown,
                 QStringList{QStringLiteral("c:Завершить тест досрочно.\nБез ответа осталось вопросов: %1.")
                                 .arg(client->test().count())});
        QVERIFY(session()->testRunning());
        QCOMPARE(f->count("LocalTable_Res"), 0);
        client->recorded.answers = {true};
        QTest::mouseClick(view::find<QPushButton>(client->window, "finishButton"), Qt::LeftButton);
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
        QVERIFY(!session()->testRunning());
        QCOMPARE(view::find<ResultSetModel>(client->window, "historyModel")->rowCount(), 1); // the history shows it
    }

    void typedAnswerIsStoredTrimmed()
    {
        startTest();
        show(3);
        const QModelIndex cell = grid()->model()->index(client->focusedRow(), QuestionListModel::AnswerColumn);
        grid()->setCurrentIndex(cell);
        grid()->edit(cell);
        auto *editor = grid()->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QCOMPARE(editor->maxLength(), 500);
        QTest::keyClicks(editor, QStringLiteral("  42 "));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(answerOf(3), QStringLiteral("42")); // the delegate commits on its next turn
    }

    void typedAnswerIsPostedBeforeTheSave()
    {
        startTest();
        show(3);
        const QModelIndex cell = grid()->currentIndex().siblingAtColumn(QuestionListModel::AnswerColumn);
        grid()->edit(cell);
        auto *editor = grid()->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("42"));
        QCOMPARE(answerOf(3), QString()); // not yet posted
        client->recorded.answers = {true};
        finish();
        QVERIFY(client->settle());
        const ResultSet saved = f->db().runText(QStringLiteral("SELECT kp, detailres FROM LocalTable_Res"));
        QCOMPARE(saved.real(0, u"kp"), 1.0);
        QVERIFY(saved.bytes(0, u"detailres").contains("VashOtv=\"42\""));
    }

    // "Завершить тест досрочно." counts the answer still open in its cell as given, and stores it,
    // asked by the finish button or by closing the window.
    void finishingEarlyCountsTheAnswerBeingTyped_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::newRow("the finish button") << false;
        QTest::newRow("closing the window") << true;
    }
    void finishingEarlyCountsTheAnswerBeingTyped()
    {
        QFETCH(bool, closing);
        startTest();
        show(3);
        grid()->edit(grid()->currentIndex().siblingAtColumn(QuestionListModel::AnswerColumn));
        auto *editor = grid()->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("42"));
        client->recorded.shown.clear();
        client->recorded.answers = {true};
        if (closing)
            client->window.close();
        else
            finish();
        QVERIFY(client->settle());
        QCOMPARE(client->recorded.shown.first(),
                 QStringLiteral("c:Завершить тест досрочно.\nБез ответа осталось вопросов: 4."));
        const ResultSet saved = f->db().runText(QStringLiteral("SELECT detailres FROM LocalTable_Res"));
        QVERIFY(saved.bytes(0, u"detailres").contains("VashOtv=\"42\""));
        QCOMPARE(client->window.isVisible(), !closing);
    }

    void failedSaveKeepsTheTest()
    {
        setScale("<S><B start=\"90\" end=\"100\" ocenka=\"A\" kGPA=\"4\"/></S>"); // nothing below 90
        startTest();
        show(1);
        click(kZoneA);
        client->recorded.answers = {true};
        finish();
        QVERIFY(client->settle());
        QCOMPARE(client->recorded.shown.last(),
                 QStringLiteral("e:Разбалловка задана неверно. Обратитесь к оператору."));
        QCOMPARE(f->count("LocalTable_Res"), 0);
        QVERIFY(session()->testRunning()); // the questions are back, with their answers
        QCOMPARE(grid()->model()->rowCount(), 5);
        QCOMPARE(answerOf(1), QStringLiteral("A"));
        QVERIFY(session()->timerActive());
        setScale("<S><B start=\"0\" end=\"100\" ocenka=\"зачтено\" kGPA=\"4\"/></S>");
        client->recorded.answers = {true};
        finish();
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
    }

    void unreachableDatabaseLosesNothing_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("file moved away") << false;
        QTest::newRow("file locked by another program") << true;
    }

    void unreachableDatabaseLosesNothing()
    {
        QFETCH(bool, locked);
        startTest();
        show(1);
        click(kZoneA);
        show(3);
        grid()->model()->setData(grid()->currentIndex().siblingAtColumn(QuestionListModel::AnswerColumn),
                                 QStringLiteral("42"));
        // The database goes away during the test, or another program holds it locked.
        const QString db = f->path(), away = f->path() + QStringLiteral(".away");
        sqlite3 *holder = nullptr;
        if (locked) {
            QCOMPARE(sqlite3_open(QFile::encodeName(db).constData(), &holder), SQLITE_OK);
            QCOMPARE(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        } else {
            QVERIFY(QFile::rename(db, away));
        }
        client->recorded.shown.clear();
        client->recorded.answers = {true};
        finish();
        QVERIFY(client->settle());
        // One message: the early-finish question answered, then why nothing was stored, the
        // driver's line under it.
        QCOMPARE(client->recorded.shown.size(), 2);
        QVERIFY(client->recorded.shown.last().startsWith(QStringLiteral("e:Результат теста не сохранён")));
        // A file gone is said above the driver's line; a file held has the engine's words alone.
        QCOMPARE(client->recorded.shown.last().count(u'\n'), locked ? 1 : 2);
        // Said in Russian, and not as a lost connection when only the file is held.
        if (locked)
            QVERIFY2(client->recorded.shown.join(u'|').contains(QStringLiteral("занята другой программой")),
                     qPrintable(client->recorded.shown.join(u'|')));
        QVERIFY(!client->recorded.shown.join(u'|').contains(QStringLiteral("нет связи")));
        QVERIFY(session()->testRunning());
        QCOMPARE(answerOf(1), QStringLiteral("A"));
        QCOMPARE(answerOf(3), QStringLiteral("42"));
        // Back again: the save succeeds, once.
        if (locked) {
            sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(holder);
        } else {
            QVERIFY(QFile::rename(away, db));
        }
        client->recorded.answers = {true};
        finish();
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
        session()->finishConfirmed(); // nothing runs: nothing is saved
        QVERIFY(!session()->saving());
        finish();
        QVERIFY(client->settle());
        QVERIFY(client->window.close());
        QCOMPARE(f->count("LocalTable_Res"), 1);
    }

    // The operator reads the road back in the log: connect, sign-in, the start, each save
    // attempt with its outcome and the driver's line; never the password.
    void theRoadIsLogged()
    {
        const LogCapture log;
        startTest();
        QCOMPARE(log.of("quizorium.connect").filter(QRegularExpression(QStringLiteral("^connect"))),
                 QStringList({QStringLiteral("connect: embedded database fixture.sqlite"),
                              QStringLiteral("connected: embedded database fixture.sqlite")}));
        QCOMPARE(log.of("quizorium.signin").value(0),
                 QStringLiteral("sign-in: IKS 1234567 student ") + client->test().taker().student.uid_stud);
        const QStringList started = log.of("quizorium.test");
        QCOMPARE(started.size(), 1);
        QVERIFY2(started.first().startsWith(QStringLiteral("test start: IKS 1234567, discipline «")) &&
                     started.first().endsWith(
                         QStringLiteral("bank %1, %2 questions, limit 900 s").arg(bank).arg(client->test().count())),
                 qPrintable(started.first()));
        const QString away = f->path() + QStringLiteral(".away");
        QVERIFY(QFile::rename(f->path(), away));
        client->recorded.answers = {true};
        finish();
        QVERIFY(client->settle());
        QVERIFY(QFile::rename(away, f->path()));
        client->recorded.answers = {true};
        finish();
        QVERIFY(client->settle());
        QCOMPARE(f->count("LocalTable_Res"), 1);
        const QStringList saves = log.of("quizorium.save");
        QCOMPARE(saves.size(), 4);
        QCOMPARE(saves.filter(QRegularExpression(QStringLiteral("^save attempt: student \\{"))).size(), 2);
        QVERIFY2(saves.at(1).startsWith(QStringLiteral("save: not stored: student")) &&
                     saves.at(1).contains(QStringLiteral("\n14: ")),
                 qPrintable(saves.at(1)));
        QVERIFY2(saves.at(3).startsWith(QStringLiteral("save: stored: student")), qPrintable(saves.at(3)));
        QVERIFY2(log.of("quizorium.database").value(0).startsWith(QStringLiteral("grading-scale failed: ")),
                 qPrintable(log.lines().join(u'|')));
        QCOMPARE(log.lines().filter(QStringLiteral("pw")), QStringList());
    }

    void closingDuringATestAsksAndSaves()
    {
        startTest();
        client->recorded.answers = {false};
        client->window.close();
        QVERIFY(client->window.isVisible());
        QVERIFY(session()->testRunning());
        client->recorded.answers = {true};
        client->window.close();
        QVERIFY(client->settle()); // the window closes once the result is stored
        QVERIFY(!client->window.isVisible());
        QCOMPARE(f->count("LocalTable_Res"), 1);
    }

    // The time runs out while "Завершить тест досрочно." is open in a real message box, alone or
    // under a notice: the time ends the test, that question goes (not the notice in its place, which
    // is the student's to read), and the student reads the summary.
    void timeOutClosesTheOpenQuestion_data()
    {
        QTest::addColumn<bool>("noticeAbove");
        QTest::newRow("the question on top") << false;
        QTest::newRow("a notice above it") << true;
    }

    void timeOutClosesTheOpenQuestion()
    {
        QFETCH(bool, noticeAbove);
        startTest();
        client->messages.interceptWith(nullptr); // real boxes from here on
        QPointer<QMessageBox> question, notice;
        QString asked, summary;
        bool questionStillOpen = false, noticeStillOpen = false;
        QTimer::singleShot(0, this, [&] {
            question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(question);
            asked = question->text();
            if (noticeAbove) {
                notice = new QMessageBox(QMessageBox::Information, QString(), QStringLiteral("notice"), QMessageBox::Ok,
                                         question);
                notice->open();
            }
            auto *poll = new QTimer(this); // the summary comes once the save is back from the worker
            poll->setInterval(5);
            connect(poll, &QTimer::timeout, this, [&, poll] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || box == question || box == notice)
                    return;
                poll->stop();
                poll->deleteLater();
                summary = box->text();
                questionStillOpen = question && question->isVisible();
                noticeStillOpen = notice && notice->isVisible();
                box->accept();
                if (notice)
                    notice->accept();
                if (questionStillOpen)
                    question->reject(); // so that the test ends either way
            });
            poll->start();
            pass(3600);
        });
        QTest::mouseClick(view::find<QPushButton>(client->window, "finishButton"), Qt::LeftButton);
        QVERIFY(client->settle());
        QCOMPARE(asked, describe(Outcome(OutcomeCode::ExamFinishEarly, {QString::number(5)})));
        QVERIFY2(summary.startsWith(QStringLiteral("Время теста истекло.\nРезультат сохранён.")), qPrintable(summary));
        QVERIFY(!questionStillOpen);
        QCOMPARE(noticeStillOpen, noticeAbove);
        QVERIFY(!session()->testRunning());
        QCOMPARE(f->count("LocalTable_Res"), 1);
    }

    // The time runs out while the student is asked whether to close: the result is stored by
    // the time-out, and the window closes on "Да" as asked, with no second save.
    void timeOutWhileClosingIsAsked()
    {
        startTest();
        client->recorded.answers = {true};
        client->recorded.whileAsking = [this] { pass(3600); };
        client->window.close();
        QVERIFY(client->settle());
        QVERIFY(!session()->testRunning());
        QVERIFY(!client->window.isVisible());
        QCOMPARE(f->count("LocalTable_Res"), 1);
    }
};

QTEST_MAIN(TestTestSession)
#include "tst_test_session.moc"
