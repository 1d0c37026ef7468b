// Saving a finished test on a small institution, and reading it back as the history shows it.

#include "fixture_db.h"
#include "recording_messenger.h"
#include "save_texts.h"

#include "results/detail_model.h"
#include "results/result_saving.h"

#include <QTest>

#include <set>
#include <thread>

class TestResultSaving : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDb> f;
    std::unique_ptr<SignedInStudent> st;
    RecordingMessenger messenger;
    std::unique_ptr<MainConnection> connection;
    QString bank;

    // Replaces the whole scale, so the bands passed in are the only ones the next save can find.
    void setScale(const char *bands)
    {
        f->db().runText(QStringLiteral("DELETE FROM TableRazBall"));
        f->insert("TableRazBall",
                  {{"uid_razball", guid(81)}, {"defaultraz", 1}, {"razdetail", QString::fromUtf8(bands)}});
    }

    DrawnTest drawn;

    // Appends one question. The position is taken after emplace_back, so it starts at 1: the first
    // question gets position 1, number 11 and the identifier guid(5001).
    static void answer(DrawnTest &t, int typeshab, int ball, const char *key, const char *given)
    {
        TestQuestion &r = t.questions.emplace_back();
        r.position = int(t.questions.size());
        r.id = guid(5000 + r.position);
        r.number = 10 + r.position;
        // The ampersand and angle brackets have a meaning in XML, so the topic shows whether the
        // detail document escapes them and gives them back.
        r.topic = QStringLiteral("Тема & <%1>").arg(r.position);
        r.kind = QuestionKind(typeshab);
        r.points = ball;
        r.key = QString::fromUtf8(key);
        r.answer = QString::fromUtf8(given);
        r.form = QStringLiteral("закрытый");
        r.typeName = QStringLiteral("тест");
    }

    // Builds a new TestRun on every call, so saving the same drawn test again is a full retry.
    // Being static and taking everything as arguments, it can run on two threads with separate
    // students, tests and connections.
    static SaveOutcome save(const SignedInStudent &s, const DrawnTest &t, MainConnection &connection)
    {
        return saveResult(TestRun(t, s), connection, QLocale::c());
    }

    SaveOutcome save() { return save(*st, drawn, *connection); }

    // Reads through the program's own history statement, so a stored row also has to be one that
    // the student's history finds.
    ResultSet history()
    {
        return f->db().run(Statement::ResultsHistory, {{QStringLiteral("uid_stud"), mini::student},
                                                       {QStringLiteral("uid_semestr"), mini::semester},
                                                       {QStringLiteral("uid_tip_atest"), mini::attestation}});
    }

    std::vector<QString> answersNow() const
    {
        std::vector<QString> out;
        for (const TestQuestion &q : drawn.questions)
            out.push_back(q.answer);
        return out;
    }

private Q_SLOTS:
    // The summary names the discipline as the chooser named it to the student.
    void summaryNamesTheDisciplineInTheStudentsLanguage_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("kazakhName");
        QTest::addColumn<QString>("named");
        QTest::newRow("Russian") << QStringLiteral("русское отделение") << QStringLiteral("Математика")
                                 << QStringLiteral("Математика");
        QTest::newRow("Kazakh") << QStringLiteral("казахское отделение") << QStringLiteral("Математика")
                                << QStringLiteral("Математика");
        QTest::newRow("Kazakh, its own") << QStringLiteral("казахское отделение") << QStringLiteral("Мәтематика")
                                         << QStringLiteral("Мәтематика");
        QTest::newRow("Kazakh, none given")
            << QStringLiteral("казахское отделение") << QString() << QStringLiteral("Математика");
        QTest::newRow("English") << QStringLiteral("английское отделение") << QStringLiteral("Мәтематика")
                                 << QStringLiteral("Mathematics");
    }

    void summaryNamesTheDisciplineInTheStudentsLanguage()
    {
        QFETCH(QString, department);
        QFETCH(QString, kazakhName);
        QFETCH(QString, named);
        DrawnTest t;
        t.discipline.namedis_ru = QStringLiteral("Математика");
        t.discipline.namedis_kz = kazakhName;
        t.discipline.namedis_eng = QStringLiteral("Mathematics");
        SignedInStudent s;
        s.student.nameotdelenie_ru = department;
        const PreparedResult prepared = prepareResult(TestRun(t, s));
        QCOMPARE(prepared.discipline, named);
        QVERIFY(
            describe(resultSummary(prepared, SaveOutcome{}, false)).contains(QStringLiteral("Дисциплина: ") + named));
    }

    void init()
    {
        f = std::make_unique<FixtureDb>();
        fillMiniInstitution(*f);
        bank = addBank(*f, {});
        // The bands meet at 50 and 75. The results computed in these tests, 38 and 29, lie well
        // inside the first one.
        setScale("<S><B start=\"0\" end=\"50\" ocenka=\"неуд.\" kGPA=\"0\"/>"
                 "<B start=\"50\" end=\"75\" ocenka=\"удовл.\" kGPA=\"2.5\"/>"
                 "<B start=\"75\" end=\"100\" ocenka=\"хорошо\" kGPA=\"3.75\"/></S>");
        st = std::make_unique<SignedInStudent>();
        messenger.shown.clear();
        connection = std::make_unique<MainConnection>(f->factory());
        drawn = prepare(*st, bank);
    }

    // The student of the mini institution who answered four questions of the bank's test.
    static DrawnTest prepare(SignedInStudent &s, const QString &bank)
    {
        DrawnTest t;
        s.student.uid_stud = mini::student;
        s.trajectory.uid_traj = mini::trajectory;
        s.trajectory.id_traj = 7;
        s.trajectory.uid_special = mini::speciality;
        s.trajectory.id_special = 8;
        s.trajectory.uid_otdelenie = mini::department;
        s.trajectory.id_otdelenie = 9;
        t.discipline.uid_bank = bank;
        t.discipline.id_bank = 1;
        t.discipline.uid_dis = guid(2001);
        t.discipline.uid_semestr = mini::semester;
        t.discipline.uid_tip_atest = mini::attestation;
        t.discipline.uid_lang = mini::lang;
        t.discipline.id_lang = 1;
        answer(t, 100, 1, "A", "A");           // right
        // One letter right and one replaced earns half the credit, so this question brings 1 of
        // its 2 points.
        answer(t, 300, 2, "AC", "AD");         // half right
        answer(t, 100, 3, "A", "B");           // wrong
        answer(t, 200, 1, "Астана", "астана"); // wrong: letter case
        return t;
    }

    void twoClientsOfOneStudentStoreOneResult()
    {
        // Two workstations signed in as one student finish the same discipline at once.
        for (int round = 0; round < 5; ++round) {
            f->db().runText(QStringLiteral("DELETE FROM LocalTable_Res"));
            SignedInStudent first, second;
            const DrawnTest firstTest = prepare(first, bank), secondTest = prepare(second, bank);
            RecordingMessenger quiet;
            MainConnection a(f->factory()), b(f->factory());
            SaveOutcome ra, rb;
            std::thread other([&] { rb = save(second, secondTest, b); });
            ra = save(first, firstTest, a);
            other.join();
            QCOMPARE(f->count("LocalTable_Res"), 1);
            QCOMPARE(std::set<SaveStatus>({ra.status, rb.status}),
                     std::set<SaveStatus>({SaveStatus::Stored, SaveStatus::AlreadyStored}));
            QCOMPARE(describe((ra.status == SaveStatus::AlreadyStored ? ra : rb).message), kAlreadySavedMessage);
        }
        // A result the administrators marked deleted does not count: the student may be graded again.
        f->db().runText(QStringLiteral("UPDATE LocalTable_Res SET is_deleted = 1"));
        QCOMPARE(save().status, SaveStatus::Stored);
        QCOMPARE(save().status, SaveStatus::AlreadyStored);
        QCOMPARE(f->count("LocalTable_Res"), 2);
    }

    // Follows one save through to what is read back: the totals, the grade, the colours of the
    // detail and the state of the discipline.
    void savedRowMatchesHandComputation()
    {
        const SaveOutcome r = save();
        QCOMPARE(r.status, SaveStatus::Stored);
        QVERIFY(messenger.shown.isEmpty());
        const ResultSet h = history();
        QCOMPARE(h.rowCount(), 1);
        // kp = 1 + 0.5 = 1.5 of 4 → 37.5 → 38; nb = 1 + 1 = 2 of 7 → 28.57 → 29
        QCOMPARE(h.integer(0, u"kv"), 4);
        QCOMPARE(h.real(0, u"kp"), 1.5);
        QCOMPARE(h.integer(0, u"sb"), 7);
        QCOMPARE(h.real(0, u"nb"), 2.0);
        QCOMPARE(h.real(0, u"procentv"), 38.0);
        QCOMPARE(h.real(0, u"procentb"), 29.0);
        // 38 falls in the band from 0 to 50, which carries this grade and a grade point of 0.
        QCOMPARE(h.text(0, u"ocenkav"), QStringLiteral("неуд."));
        const ResultSet row = f->db().runText(QStringLiteral("SELECT * FROM LocalTable_Res"));
        QCOMPARE(row.real(0, u"kGPAv"), 0.0);
        QCOMPARE(row.text(0, u"uid_traj"), mini::trajectory);
        QCOMPARE(row.integer(0, u"id_traj"), 7);
        QCOMPARE(row.integer(0, u"is_deleted"), 0);
        QCOMPARE(row.text(0, u"uid_lang"), mini::lang);

        DetailModel detail;
        detail.fill(h.value(0, u"detailres"));
        QCOMPARE(detail.rowCount(), 4);
        const int answerColumn = detail.columnOf(u"detail_VashOtv");
        const auto colour = [&](int question) {
            return detail.index(question, answerColumn).data(Qt::BackgroundRole).value<QBrush>().color();
        };
        // The colours follow the four answers in order: right, half right, wrong, and wrong
        // because the typed word differs in letter case.
        QCOMPARE(colour(0), styleBackground(CellStyle::TreeSelection));
        QCOMPARE(colour(1), styleBackground(CellStyle::SelectedDoc));
        QCOMPARE(colour(2), styleBackground(CellStyle::Error));
        QCOMPARE(colour(3), styleBackground(CellStyle::Error));
        QCOMPARE(detail.resultSet().text(0, u"Tema"), QStringLiteral("Тема & <1>"));
        // rowid counts from 1, so the second row holds 2.
        QCOMPARE(detail.resultSet().integer(1, u"rowid"), 2);
        QCOMPARE(detail.resultSet().text(3, u"VashOtv"), QStringLiteral("астана"));
        QCOMPARE(detail.resultSet().text(3, u"zakotk"), QStringLiteral("закрытый"));

        // The discipline is now closed for the student.
        const ResultSet list = f->db().run(Statement::DisciplinesToday, {{QStringLiteral("lcheck_control_date"), false},
                                                                         {QStringLiteral("num_kurs"), 2},
                                                                         {QStringLiteral("uid_traj"), mini::trajectory},
                                                                         {QStringLiteral("uid_stud"), mini::student}});
        QCOMPARE(list.integer(0, u"check_status"), 2);
    }

    void noGradeSavesNothing()
    {
        setScale("<S><B start=\"0\" end=\"30\" ocenka=\"F\" kGPA=\"0\"/></S>"); // 38 finds no band
        const auto before = answersNow();
        const SaveOutcome r = save();
        QCOMPARE(r.status, SaveStatus::ScaleWrong);
        QCOMPARE(describe(r.message), QStringLiteral("Разбалловка задана неверно. Обратитесь к оператору."));
        QCOMPARE(f->count("LocalTable_Res"), 0);
        QCOMPARE(answersNow().size(), before.size());
    }

    // Four rows spoil a number in the scale and one takes the results table away. A scale that
    // cannot be read ends in Failed, unlike a readable one without a fitting band, which ends in
    // ScaleWrong.
    void failuresKeepTheAnswersAndMayBeRetried_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("grade point not a number") << QStringLiteral("gpa");
        QTest::newRow("band bound not a number") << QStringLiteral("bound");
        QTest::newRow("insert refused") << QStringLiteral("insert");
        // A comma can be taken for a group separator, which would turn 1,000 into 1000. These two
        // rows require such a number to be refused, not read that way.
        QTest::newRow("grade point with a group separator") << QStringLiteral("gpa grouped");
        QTest::newRow("band bound with a group separator") << QStringLiteral("bound grouped");
    }

    void failuresKeepTheAnswersAndMayBeRetried()
    {
        QFETCH(QString, fault);
        if (fault == u"gpa")
            setScale("<S><B start=\"0\" end=\"100\" ocenka=\"ok\" kGPA=\"3,5\"/></S>");
        else if (fault == u"bound")
            setScale("<S><B start=\"0\" end=\"10,5\" ocenka=\"ok\" kGPA=\"3\"/></S>");
        else if (fault == u"gpa grouped")
            setScale("<S><B start=\"0\" end=\"100\" ocenka=\"ok\" kGPA=\"1,000\"/></S>");
        else if (fault == u"bound grouped")
            setScale("<S><B start=\"0\" end=\"50,000\" ocenka=\"ok\" kGPA=\"3\"/></S>");
        else
            f->db().runText(QStringLiteral("ALTER TABLE LocalTable_Res RENAME TO Res_Away"));
        const SaveOutcome failed = save();
        QCOMPARE(failed.status, SaveStatus::Failed);
        QVERIFY(describe(failed.message).startsWith(QStringLiteral("Результат теста не сохранён")));
        QCOMPARE(answersNow().size(), std::size_t(4));
        QCOMPARE(answersNow().at(1), QStringLiteral("AD"));

        if (fault == u"insert")
            f->db().runText(QStringLiteral("ALTER TABLE Res_Away RENAME TO LocalTable_Res"));
        else
            setScale("<S><B start=\"0\" end=\"100\" ocenka=\"ok\" kGPA=\"3.5\"/></S>");
        QCOMPARE(save().status, SaveStatus::Stored);
        QCOMPARE(f->count("LocalTable_Res"), 1);
    }

    // With no questions, both percentages would be 0 divided by 0. They must come out as 0, which
    // the single band from 0 to 100 accepts, so the result is stored.
    void emptyTestDividesByNothing()
    {
        drawn.questions.clear();
        setScale("<S><B start=\"0\" end=\"100\" ocenka=\"ok\" kGPA=\"1\"/></S>");
        QCOMPARE(save().status, SaveStatus::Stored);
        QCOMPARE(history().real(0, u"procentv"), 0.0);
    }

    // Text that is not XML gives no rows, a row whose rowid is not a number is left out while the
    // good row before it stays, and element attributes are matched without regard to letter case.
    void unreadableDetailShowsNothing_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("rows");
        QTest::newRow("not XML") << QByteArray("\x01\x02 nonsense") << 0;
        QTest::newRow("rowid not a number")
            << QByteArray("<RES><VOPROS rowid=\"1\" idvop=\"1\"/><VOPROS rowid=\"x\" idvop=\"2\"/></RES>") << 1;
        QTest::newRow("names in any case")
            << QByteArray("<RES><VOPROS ROWID=\"1\" IdVop=\"2\" TEMA=\"t\"/></RES>") << 1;
    }

    void unreadableDetailShowsNothing()
    {
        QFETCH(QByteArray, document);
        DetailModel detail;
        detail.fill(document);
        QTEST(detail.rowCount(), "rows");
        // A null value must also clear the rows of the document shown before it, so that one
        // result's detail does not stay on screen for another.
        detail.fill(QVariant());
        QCOMPARE(detail.rowCount(), 0);
    }
};

QTEST_MAIN(TestResultSaving)
#include "tst_result_saving.moc"
