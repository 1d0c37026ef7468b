// The discipline chooser and the test start, on a small institution, with the engine behind
// the chooser signed in as the student.

#include "exam_setup.h"
#include "fixture_db.h"
#include "recording_messenger.h"

#include "app/engine_dialogs.h"
#include "assembly/discipline_chooser_dialog.h"
#include "exam/exam_engine.h"
#include "ui/enter_clicks_buttons.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

class TestChooser : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDb> f;
    RecordingMessenger messenger;
    std::unique_ptr<MainConnection> connection;
    std::unique_ptr<QTemporaryDir> journal; // each engine's own: a test drawn before is not resumed
    std::unique_ptr<ExamEngine> engine;
    int starts = 0;
    DrawnTest started; // the last test the chooser started, as the engine holds it

    // A new engine, connected and signed in; what it tells goes to the messenger.
    void signIn()
    {
        engine.reset();
        journal = std::make_unique<QTemporaryDir>();
        ClientSetup setup = examSetupIn(f->folder());
        setup.journalFolder = journal->path();
        engine = connectedEngine(*f, setup);
        QVERIFY(engine);
        connect(engine.get(), &ExamEngine::failure, this, [this](const Outcome &o) { messenger.error(describe(o)); });
        connect(engine.get(), &ExamEngine::notice, this,
                [this](const Outcome &o) { messenger.information(describe(o)); });
        connect(engine.get(), &ExamEngine::testStarted, this, [this] {
            ++starts;
            started.discipline = engine->test()->discipline();
            started.questions = engine->test()->questions();
        });
        engine->signIn(QStringLiteral("1234567"), QStringLiteral("Иванов"));
        awaitDatabase();
        QVERIFY2(engine->state() == ExamState::SignedIn, qPrintable(messenger.shown.join(u'|')));
    }

    // Shown, its list still on its way.
    std::unique_ptr<DisciplineChooserDialog> create()
    {
        if (!engine || engine->state() != ExamState::SignedIn)
            signIn();
        auto dialog = std::make_unique<DisciplineChooserDialog>(engine->student());
        bindChooser(*dialog, *engine);
        dialog->show();
        return dialog;
    }

    void awaitDatabase()
    {
        QElapsedTimer waited;
        waited.start();
        while (engine->busy() && waited.elapsed() < 30000)
            QTest::qWait(5);
    }

    std::unique_ptr<DisciplineChooserDialog> open()
    {
        auto dialog = create();
        awaitDatabase(); // the list
        return dialog;
    }

    // The server is slow: what comes next waits behind a job that takes a while.
    void slowServer()
    {
        if (!engine)
            signIn();
        engine->database().post([](MainConnection &) { QThread::msleep(500); });
    }

    void useTopics(const QByteArray &detail)
    {
        f->db().runText(QStringLiteral("UPDATE TableViborka SET nameviborka_ru = 'по темам'"));
        f->db().runText(QStringLiteral("UPDATE LocalTable_Vib SET DetailViborka = :d"),
                        {{QStringLiteral("d"), detail}});
    }

    // A bank with n questions of each level 1..4, topics "Первая" and "Вторая".
    QString bank(int n, BankOptions options, int perLevel = 3)
    {
        options.n = n;
        options.controlDate = options.controlDate.isNull() && options.name != u"без даты"
                                  ? QVariant(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00.000")))
                                  : options.controlDate;
        const QString uid = addBank(*f, options);
        addLevelQuestions(*f, uid, n, perLevel);
        return uid;
    }

    void setDepartment(const QString &name)
    {
        f->db().runText(QStringLiteral("UPDATE TableOtdelenie SET nameotdelenie_ru = :n"),
                        {{QStringLiteral("n"), name}});
    }

    bool shown(DisciplineChooserDialog &d, const char *column)
    {
        return !d.disciplineTree->isColumnHidden(d.disciplineModel->columnOf(QString::fromLatin1(column)));
    }

private Q_SLOTS:
    // The engine lets its lock go while its folder is still there.
    void cleanup()
    {
        engine.reset();
        journal.reset();
        f.reset();
    }

    void init()
    {
        f = std::make_unique<FixtureDb>();
        fillMiniInstitution(*f);
        messenger.shown.clear();
        starts = 0;
        started = {};
        engine.reset();
        connection = std::make_unique<MainConnection>(f->factory());
    }

    void groupsColoursAndFocus()
    {
        bank(3, {});
        BankOptions noSelection;
        noSelection.withSelection = false;
        bank(2, noSelection);
        BankOptions later;
        later.controlDate = QStringLiteral("2030-01-15 00:00:00.000");
        bank(1, later);
        bank(4, {});
        auto d = open();
        DisciplineModel *m = d->disciplineModel;
        QVERIFY(m->grouped());
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("можно сдать сегодня"));
        QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("не создана выборка"));
        QCOMPARE(m->index(2, 0).data().toString(), QStringLiteral("сдаётся 15.01.2030"));
        const QModelIndex first = m->index(0, 0, m->index(0, 0));
        QCOMPARE(m->dataRow(first), 0);
        QCOMPARE(m->rows().integer(0, u"id_bank"), 3); // batch order within the group
        QCOMPARE(d->disciplineTree->currentIndex().row(), 0);
        QCOMPARE(d->disciplineTree->currentIndex().parent().row(), 0);
        const QModelIndex noTemplate = m->index(0, 1, m->index(1, 0));
        QCOMPARE(noTemplate.data(Qt::BackgroundRole).value<QBrush>().color(), styleBackground(CellStyle::Error));
        QCOMPARE(m->index(0, 1, m->index(2, 0)).data(Qt::BackgroundRole).value<QBrush>().color(),
                 styleBackground(CellStyle::Back));
        // Neither a group row nor a row that may not be taken keeps the focus.
        d->disciplineTree->setCurrentIndex(noTemplate);
        QTest::qWait(0);
        QCOMPARE(d->disciplineTree->currentIndex().parent().row(), 0);
        d->disciplineTree->setCurrentIndex(m->index(1, 0));
        QTest::qWait(0);
        QCOMPARE(d->disciplineTree->currentIndex().parent().row(), 0);
        QVERIFY(d->disciplineTree->isExpanded(m->index(1, 0)));
        QVERIFY(!d->runButton(m->dataRow(noTemplate))->isEnabled());
        QVERIFY(d->runButton(0)->isEnabled());
        for (const char *c :
             {"chooser_RUN", "chooser_name_dis_ru", "chooser_code_dis_ru", "chooser_namelang_ru", "chooser_fio_prepod"})
            QVERIFY(shown(*d, c));
        QVERIFY(!shown(*d, "chooser_name_dis_kz"));
        QVERIFY(!shown(*d, "chooser_check_status"));
    }

    void languageColumns_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("suffix");
        // Upper and lower case both occur among the matching names. A lone "р" gets no language
        // although "русское" does, so the first letter alone is not enough.
        QTest::newRow("р") << QStringLiteral("русское") << QStringLiteral("_ru");
        QTest::newRow("К") << QStringLiteral("Казахское") << QStringLiteral("_kz");
        QTest::newRow("а") << QStringLiteral("английское") << QStringLiteral("_eng");
        QTest::newRow("one character") << QStringLiteral("р") << QString();
        QTest::newRow("other letter") << QStringLiteral("немецкое") << QString();
    }

    void languageColumns()
    {
        QFETCH(QString, department);
        QFETCH(QString, suffix);
        // Two banks, so that the ungrouped list has a second row to focus.
        bank(1, {});
        bank(2, {});
        setDepartment(department);
        auto d = open();
        // With an empty suffix the comparison is false for all three, so every language column
        // must be hidden.
        for (const QString &s : {QStringLiteral("_ru"), QStringLiteral("_kz"), QStringLiteral("_eng")})
            QCOMPARE(shown(*d, QString(QStringLiteral("chooser_name_dis") + s).toLatin1().constData()), s == suffix);
        QVERIFY(shown(*d, "chooser_RUN"));
        QVERIFY(shown(*d, "chooser_fio_prepod"));
        QCOMPARE(d->disciplineModel->grouped(), !suffix.isEmpty());
        // Without groups the second row takes the focus.
        if (suffix.isEmpty())
            QCOMPARE(d->disciplineTree->currentIndex().row(), 1);
    }

    void failedBatchShowsItsMessage()
    {
        BankOptions s;
        // A teacher name of 101 characters makes the batch fail.
        s.teacher = QString(101, u'ж');
        bank(1, s);
        auto d = open();
        // Comparing the whole list also catches a second message.
        QCOMPARE(messenger.shown, QStringList{QStringLiteral("e:Произошла ошибка во время выполнения транзакции.")});
        QCOMPARE(d->disciplineModel->rowCount(), 0);
        QVERIFY(!shown(*d, "chooser_RUN"));
    }

    void startFillsTheSession()
    {
        bank(1, {}, 4);
        auto d = open();
        QTest::mouseClick(d->runButton(0), Qt::LeftButton);
        awaitDatabase(); // the draw
        QCOMPARE(starts, 1);
        QVERIFY(!d->isVisible());
        QVERIFY(messenger.shown.isEmpty());
        QCOMPARE(started.discipline.uid_bank, guid(1001));
        QCOMPARE(started.discipline.id_bank, 1);
        QCOMPARE(started.discipline.allvop, 10);
        QCOMPARE(started.discipline.timer_vop, 45);
        QCOMPARE(started.discipline.nameviborka_ru, QStringLiteral("по предмету"));
        QCOMPARE(started.discipline.namedis_ru, QStringLiteral("Дисциплина"));
        QCOMPARE(started.discipline.namedis_eng, QStringLiteral("Дисциплина eng"));
        QCOMPARE(started.discipline.codedis_ru, QStringLiteral("D-1"));
        QCOMPARE(started.discipline.atest_ru, QStringLiteral("Зимняя сессия"));
        QCOMPARE(int(started.questions.size()), 10);
        QCOMPARE(int(loadCandidates(*connection, started.discipline.uid_bank)->size()), 16);

        // A second start shares nothing with the first.
        d.reset();
        signIn();
        auto again = open();
        QTest::mouseClick(again->runButton(0), Qt::LeftButton);
        awaitDatabase(); // the draw
        QCOMPARE(int(started.questions.size()), 10);
        QSet<QString> ids;
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(started.questions[std::size_t(i)].position, i + 1);
            ids.insert(started.questions[std::size_t(i)].id);
        }
        QCOMPARE(ids.size(), 10);
    }

    void startsTogetherDrawDifferentTests()
    {
        // Students of one room start within the same millisecond: each start still gets its own draw.
        bank(1, {}, 9);
        auto d = open();
        // The rows are read once and reused, so the loop calls startTest() without the dialog or
        // its worker in between.
        const ResultSet rows = d->disciplineModel->rows();
        QSet<QStringList> draws;
        const int tries = 10;
        for (int i = 0; i < tries; ++i) {
            const StartResult result = *startTest(*connection, rows, 0);
            QCOMPARE(result.outcome, StartOutcome::Started);
            // Order counts: the same questions in another sequence are a different draw.
            QStringList order;
            for (const TestQuestion &q : result.test.questions)
                order << q.id;
            draws.insert(order);
        }
        QCOMPARE(draws.size(), tries);

        // Generators made back to back, far closer together than two starts: no two alike.
        QSet<quint64> first;
        // 2000 values form about 2 million pairs among some 1.8e19 possible numbers, so a chance
        // repeat is practically ruled out.
        for (int i = 0; i < 2000; ++i)
            first.insert(drawGenerator().generate64());
        QCOMPARE(first.size(), 2000);
    }

    void bankTooSmallKeepsTheChooserOpen()
    {
        bank(1, {}, 1); // one question a level; the template wants four of level 1
        auto d = open();
        QTest::mouseClick(d->runButton(0), Qt::LeftButton);
        awaitDatabase(); // the draw
        QCOMPARE(starts, 0);
        QVERIFY(d->isVisible());
        QCOMPARE(messenger.shown.size(), 1);
        QVERIFY(messenger.shown.first().startsWith(QStringLiteral("e:В банке вопросов")));
        QVERIFY(started.questions.empty());
    }

    // "Отмена" while the test is drawn: the draw is let go, and no test begins behind the student's back.
    void aDrawLeftByCancelStartsNothing()
    {
        bank(1, {}, 4);
        auto d = open();
        slowServer();
        QTest::mouseClick(d->runButton(0), Qt::LeftButton);
        QVERIFY(engine->busy());
        QTest::mouseClick(d->cancelButton, Qt::LeftButton);
        QVERIFY(!d->isVisible());
        awaitDatabase();
        QCOMPARE(starts, 0);
        QVERIFY(!engine->testRunning());
        QVERIFY(messenger.shown.isEmpty());
    }

    void keysWhileWaitingKeepTheChooser_data()
    {
        QTest::addColumn<bool>("drawing"); // else the list is read
        QTest::addColumn<int>("key");
        QTest::newRow("space while the list is read") << false << int(Qt::Key_Space);
        QTest::newRow("enter while the list is read") << false << int(Qt::Key_Return);
        QTest::newRow("space while the test is drawn") << true << int(Qt::Key_Space);
        QTest::newRow("another enter while the test is drawn") << true << int(Qt::Key_Return);
    }

    // A key pressed while the chooser waits for the server neither cancels it nor starts anything.
    void keysWhileWaitingKeepTheChooser()
    {
        QFETCH(bool, drawing);
        QFETCH(int, key);
        bank(1, {}, 4);
        // As in the client: Enter presses the focused button.
        EnterClicksButtons enterClicks;
        qApp->installEventFilter(&enterClicks);
        if (!drawing)
            slowServer();
        auto d = create();
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        if (drawing) {
            awaitDatabase();
            slowServer();
            // Started from the keyboard: Enter on the focused row.
            d->disciplineTree->setFocus();
            QTest::keyClick(d->disciplineTree, Qt::Key_Return);
        }
        QVERIFY(engine->busy());
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, Qt::Key(key));
        awaitDatabase();
        qApp->removeEventFilter(&enterClicks);
        QVERIFY(messenger.shown.isEmpty());
        if (drawing) {
            QCOMPARE(starts, 1);
            QCOMPARE(int(started.questions.size()), 10);
            return;
        }
        QVERIFY(d->isVisible());
        QCOMPARE(starts, 0);
        // The list came, and the keys are its own.
        QVERIFY(d->runButton(0)->isEnabled());
        QVERIFY(d->disciplineTree->hasFocus() || d->disciplineTree->isAncestorOf(QApplication::focusWidget()));
    }

    void damagedTopicTemplateIsNamed_data()
    {
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<QString>("why"); // empty: the test starts
        // The bank's template takes 4, 3, 2 and 1 questions of 1..4 points.
        const auto entry = [](const char *topic, const QByteArray &counts) {
            return QByteArray("<T tema=\"") + topic + "\" " + counts + "/>";
        };
        const QByteArray bounds = "countb1=\"9\" countb2=\"9\" countb3=\"9\" countb4=\"9\"";
        const QByteArray second = entry("Вторая", "b1=\"2\" b2=\"1\" b3=\"1\" b4=\"0\" " + bounds);
        const QByteArray quotas = "<V>" + entry("Первая", "b1=\"2\" b2=\"2\" b3=\"1\" b4=\"1\" " + bounds) + second;
        const QString unreadable = QStringLiteral("его список тем (DetailViborka) не читается");
        const QString noTopic = QStringLiteral("его список тем (DetailViborka) не содержит ни одной темы");
        const auto first = [&](const QByteArray &counts) { return "<V>" + entry("Первая", counts) + second + "</V>"; };
        const QString inFirst = QStringLiteral("в его списке тем (DetailViborka) у темы «Первая» ");
        QTest::newRow("whole") << QByteArray(quotas + "</V>") << QString();
        QTest::newRow("root of another name") << QByteArray("<OTHER>" + quotas.mid(3) + "</OTHER>") << QString();
        QTest::newRow("empty") << QByteArray() << unreadable;
        QTest::newRow("not XML") << QByteArray("список тем") << unreadable;
        QTest::newRow("truncated") << quotas << unreadable;
        QTest::newRow("cut inside an entry") << quotas.left(60) << unreadable;
        QTest::newRow("mismatched end tag") << QByteArray(quotas + "</W>") << unreadable;
        QTest::newRow("no topic") << QByteArray("<VIBORKA/>") << noTopic;
        QTest::newRow("no topic, closed apart") << QByteArray("<VIBORKA>\n  </VIBORKA>") << noTopic;
        QTest::newRow("every count 0")
            << QByteArray("<V>" + entry("Первая", "b1=\"0\" b2=\"0\" b3=\"0\" b4=\"0\" " + bounds) +
                          entry("Вторая", "b1=\"0\" b2=\"0\" b3=\"0\" b4=\"0\" " + bounds) + "</V>")
            << QStringLiteral("в его списке тем (DetailViborka) вопросов по 1 баллу меньше, чем шаблон берёт в тест "
                              "(0 из 4)");
        QTest::newRow("a level short")
            << first("b1=\"2\" b2=\"1\" b3=\"1\" b4=\"1\" " + bounds)
            << QStringLiteral("в его списке тем (DetailViborka) вопросов по 2 балла меньше, чем шаблон берёт в тест "
                              "(2 из 3)");
        QTest::newRow("negative quota") << first("b1=\"-1\" b2=\"2\" b3=\"1\" b4=\"1\" " + bounds)
                                        << inFirst + QStringLiteral("значение b1 отрицательно (-1)");
        QTest::newRow("negative bound")
            << first("b1=\"2\" b2=\"2\" b3=\"1\" b4=\"1\" countb1=\"-3\" countb2=\"9\" countb3=\"9\" "
                     "countb4=\"9\"")
            << inFirst + QStringLiteral("значение countb1 отрицательно (-3)");
        QTest::newRow("missing value") << first("b1=\"2\" b3=\"1\" b4=\"1\" " + bounds)
                                       << inFirst + QStringLiteral("нет значения b2");
        QTest::newRow("not a number") << first("b1=\"2\" b2=\"два\" b3=\"1\" b4=\"1\" " + bounds)
                                      << inFirst + QStringLiteral("значение b2 («два») не является целым числом");
    }

    // A topic template the draw cannot use is the template's fault, not the bank's.
    void damagedTopicTemplateIsNamed()
    {
        QFETCH(QByteArray, detail);
        QFETCH(QString, why);
        bank(1, {}, 4);
        useTopics(detail);
        auto d = open();
        QTest::mouseClick(d->runButton(0), Qt::LeftButton);
        awaitDatabase(); // the draw
        if (why.isEmpty()) {
            QCOMPARE(starts, 1);
            QVERIFY(messenger.shown.isEmpty());
            return;
        }
        QCOMPARE(starts, 0);
        QVERIFY(d->isVisible());
        QCOMPARE(messenger.shown, QStringList{QStringLiteral("e:Шаблон выборки этой дисциплины повреждён: %1. Тест "
                                                             "не сформирован; обратитесь к администратору.")
                                                  .arg(why)});
    }

    void emptyTemplateStartsAnEmptyTest_data()
    {
        QTest::addColumn<QByteArray>("topics"); // null: by subject
        QTest::newRow("by subject") << QByteArray();
        // Nothing to take from topics is no fault of a template that takes nothing.
        QTest::newRow("by topics without a topic") << QByteArray("<VIBORKA/>");
    }

    // The student is told the template holds no question; the chooser closes with nothing to take.
    void emptyTemplateStartsAnEmptyTest()
    {
        QFETCH(QByteArray, topics);
        bank(1, {});
        if (!topics.isNull())
            useTopics(topics);
        f->db().runText(QStringLiteral("UPDATE LocalTable_Vib SET B1 = 0, B2 = 0, B3 = 0, B4 = 0"));
        auto d = open();
        QTest::mouseClick(d->runButton(0), Qt::LeftButton);
        awaitDatabase(); // the draw
        QVERIFY(!d->isVisible());
        QCOMPARE(starts, 0);
        QVERIFY(!engine->testRunning());
        QCOMPARE(messenger.shown.size(), 1);
        QVERIFY(messenger.shown.first().startsWith(QStringLiteral("i:")));
    }

    void missingIntegerStopsTheStart()
    {
        bank(1, {});
        f->db().runText(QStringLiteral("UPDATE LocalTable_BankDis SET id_kaf = NULL"));
        auto d = open();
        const Result<StartResult> refused = startTest(*connection, d->disciplineModel->rows(), 0);
        QVERIFY(!refused);
        QCOMPARE(describe(refused.failure()),
                 QStringLiteral("У дисциплины не заполнено поле id_kaf; тест не может быть запущен."));
        QCOMPARE(startTest(*connection, d->disciplineModel->rows(), -1)->outcome, StartOutcome::NotStartable);
    }
};

QTEST_MAIN(TestChooser)
#include "tst_chooser.moc"
