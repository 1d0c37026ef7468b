// The demo institution passes the client's own statements and checks.

#include "recording_messenger.h"

#include "data/connection.h"
#include "data/statement_catalogue.h"
#include "demo_institution.h"
#include "demo_questions.h"
#include "session/page_links.h"
#include "session/zones.h"
#include "student/sign_in.h"
#include "assembly/test_start.h"
#include "results/detail_document.h"
#include "results/grading_scale.h"
#include "results/result_saving.h"
#include "results/scoring.h"

#include <algorithm>
#include <cmath>

#include <poppler-qt6.h>

#include <QDate>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <map>

class TestDemo : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Kept open for the whole run; its path is what the other connections are opened with.
    std::unique_ptr<SqliteDatabase> db;
    RecordingMessenger messenger;

    struct SignedIn
    {
        std::unique_ptr<SignedInStudent> state = std::make_unique<SignedInStudent>();
        SignInCheck::Report outcome;
        bool accepted = false;
    };

    // Takes the two steps of a sign-in: the check by IKS and surname, then the acceptance, which
    // is tried only when the check enables continuing. When either refuses, accepted stays false
    // and state keeps its default values, so callers that need the student must pass one who can
    // sign in.
    SignedIn signIn(const DemoStudent &student)
    {
        SignedIn out;
        // A connection of its own to the same file, so the check sees what db has stored.
        MainConnection connection([this](const Credentials &) { return std::make_unique<SqliteDatabase>(db->path()); });
        SignInCheck check;
        out.outcome = check.check(connection, student.iks, student.surname);
        const std::optional<SignedInStudent> accepted =
            out.outcome.enableContinue ? check.accept(student.iks) : std::nullopt;
        out.accepted = accepted.has_value();
        if (accepted)
            *out.state = *accepted;
        return out;
    }

    // Today's disciplines as the client would list them for this student, code to check_status.
    // The parameters come from the signed-in state, so a sign-in that filled it wrongly shows up
    // here as missing or different rows.
    std::map<QString, int> statuses(const SignedInStudent &s)
    {
        const ResultSet r = db->run(Statement::DisciplinesToday, {{QStringLiteral("IKS"), s.student.iks},
                                                                  {QStringLiteral("lcheck_control_date"), true},
                                                                  {QStringLiteral("num_kurs"), s.student.num_kurs},
                                                                  {QStringLiteral("uid_traj"), s.trajectory.uid_traj},
                                                                  {QStringLiteral("uid_stud"), s.student.uid_stud}});
        std::map<QString, int> out;
        // A code listed twice would keep the status of its later row.
        for (int i = 0; i < r.rowCount(); ++i)
            out[r.text(i, u"code_dis_ru")] = int(r.integer(i, u"check_status"));
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        db = std::make_unique<SqliteDatabase>(dir.filePath(QStringLiteral("demo.sqlite")), true);
        db->runScript(schemaText(Dialect::Sqlite));
        // Built three days ago: the dates are moved to today as the demo command does.
        buildDemoInstitution(*db, QDate::currentDate().addDays(-3));
        refreshDemoDates(*db, QDate::currentDate());
    }

    void everyStudentSignsInAsIntended()
    {
        for (const DemoStudent &student : demoStudents()) {
            const SignedIn s = signIn(student);
            // The one student made to fail: the sign-in has to report a course error and must not
            // be accepted.
            const bool lacksCourse = student.iks == u"2610004";
            QVERIFY2(messenger.shown.isEmpty(), qPrintable(messenger.shown.join(u' ')));
            // An outcome without a verdict on the course counts as an error, so a check that
            // stopped before reaching the course fails here for every student who should pass.
            QCOMPARE(s.outcome.courseError.value_or(true), lacksCourse);
            QCOMPARE(s.accepted, !lacksCourse);
            if (!lacksCourse) {
                QCOMPARE(s.state->student.num_kurs, 2);
                QVERIFY(!s.state->student.fio_ru.isEmpty());
            }
        }
    }

    void disciplinesShowEveryStatus()
    {
        for (int i = 0; i < 3; ++i) {
            const SignedIn s = signIn(demoStudents()[std::size_t(i)]);
            const auto listed = statuses(*s.state);
            // The equal size rules out extra disciplines, and at() below throws for a missing one,
            // so together they compare the whole list.
            QCOMPARE(listed.size(), demoDisciplines().size());
            for (const DemoDiscipline &d : demoDisciplines())
                QCOMPARE(listed.at(d.code), d.status);
        }
    }

    void everyTemplateCanBeDrawn()
    {
        // Each current selection, joined to the name of its kind, which decides below whether
        // quotas by topic are checked too.
        const ResultSet selection =
            db->runText(QStringLiteral("SELECT V.*, T.nameviborka_ru FROM LocalTable_Vib V JOIN TableViborka T ON "
                                       "T.uid_vib = V.uid_vib WHERE current_vib = 1"));
        QVERIFY(selection.rowCount() >= 9);
        for (int r = 0; r < selection.rowCount(); ++r) {
            const ResultSet questions =
                db->runText(QStringLiteral("SELECT Tema, Ball FROM LocalTable_DocumentPart WHERE uid_bank = :b"),
                            {{QStringLiteral("b"), selection.text(r, u"uid_bank")}});
            QVERIFY(questions.rowCount() >= 30);
            // Questions of the bank counted by topic and level, and by level alone. Topics are
            // lowered here and again when the quotas are read, so a difference in case does not
            // split one topic in two.
            std::map<std::pair<QString, int>, int> perTopic;
            std::map<int, int> perLevel;
            for (int q = 0; q < questions.rowCount(); ++q) {
                ++perTopic[{questions.text(q, u"Tema").toLower(), int(questions.integer(q, u"Ball"))}];
                ++perLevel[int(questions.integer(q, u"Ball"))];
            }
            // Exactly four different levels occur in the bank; checked before the loop below,
            // whose lookups would add an empty entry for a missing one.
            QCOMPARE(perLevel.size(), std::size_t(4));
            int total = 0;
            for (int level = 1; level <= 4; ++level) {
                // The columns B1 to B4 say how many questions of each level are drawn. The bank
                // must hold at least that many, and the four together must make allvop: 4, 3, 2
                // and 1 would need an allvop of 10.
                const int wanted = int(selection.integer(r, QString(QStringLiteral("B%1").arg(level))));
                QVERIFY(perLevel[level] >= wanted);
                total += wanted;
            }
            QCOMPARE(total, int(selection.integer(r, u"allvop")));
            // Only a selection by topic has its DetailViborka read; for the others the level
            // totals above are the whole check.
            if (selection.text(r, u"nameviborka_ru") != u"по темам")
                continue;
            QXmlStreamReader xml(selection.text(r, u"DetailViborka"));
            int entries = 0;
            std::map<int, int> quotaTotal;
            xml.readNextStartElement(); // the root
            while (xml.readNextStartElement()) {
                ++entries;
                const QString topic = xml.attributes().value(QStringLiteral("tema")).toString().toLower();
                for (int level = 1; level <= 4; ++level) {
                    const int b = xml.attributes().value(QStringLiteral("b%1").arg(level)).toInt();
                    // A quota b1="2" needs at least two level 1 questions under that topic. The
                    // extra parentheses keep the comma inside the braces from splitting the
                    // macro's argument.
                    QVERIFY((perTopic[{topic, level}] >= b));
                    quotaTotal[level] += b;
                }
                // Moves past the end of this entry. Without it the next readNextStartElement would
                // meet the closing tag, return false and end the loop after one topic.
                xml.skipCurrentElement();
            }
            QCOMPARE(entries, kDemoTopics);
            // The quotas of all topics add up, level by level, to the same B1 to B4 that the
            // selection states.
            for (int level = 1; level <= 4; ++level)
                QCOMPARE(quotaTotal[level], int(selection.integer(r, QString(QStringLiteral("B%1").arg(level)))));
        }
    }

    void everyStartableDisciplineStarts()
    {
        for (int i = 0; i < 3; ++i) {
            SignedIn s = signIn(demoStudents()[std::size_t(i)]);
            MainConnection connection(
                [this](const Credentials &) { return std::make_unique<SqliteDatabase>(db->path()); });
            // The whole result set is kept, since startTest takes the rows together with the index
            // of the one to start.
            const ResultSet rows =
                db->run(Statement::DisciplinesToday, {{QStringLiteral("IKS"), s.state->student.iks},
                                                      {QStringLiteral("lcheck_control_date"), true},
                                                      {QStringLiteral("num_kurs"), s.state->student.num_kurs},
                                                      {QStringLiteral("uid_traj"), s.state->trajectory.uid_traj},
                                                      {QStringLiteral("uid_stud"), s.state->student.uid_stud}});
            int started = 0;
            for (int r = 0; r < rows.rowCount(); ++r) {
                // Only disciplines with status 0 can be started; the rest are passed over.
                if (rows.integer(r, u"check_status") != 0)
                    continue;
                // The draw depends on the generator, so each discipline is started with five fixed
                // seeds. A failure repeats with the same seed, and every draw must fill all ten
                // questions.
                for (quint32 seed = 1; seed <= 5; ++seed) {
                    QRandomGenerator random(seed);
                    const StartResult result = *startTest(connection, rows, r, random);
                    QCOMPARE(result.outcome, StartOutcome::Started);
                    QCOMPARE(int(result.test.questions.size()), 10);
                }
                // Counted once for each discipline, not for each seed.
                ++started;
            }
            QCOMPARE(started, 2);
        }
    }

    // The graded results the demo comes with agree with their own detail: judged again from it
    // and graded again by the scale, each gives the stored counts, percentages and grades.
    void premadeResultsAgreeWithTheirDetail()
    {
        const ResultSet saved = db->runText(QStringLiteral("SELECT * FROM LocalTable_Res"));
        const auto graded = std::count_if(demoDisciplines().begin(), demoDisciplines().end(),
                                          [](const DemoDiscipline &d) { return d.status == 2; });
        QCOMPARE(saved.rowCount(), int(graded) * 3); // each of the three groups
        const auto scale = parseScale(db->run(Statement::GradingScale, {}).value(0, u"razdetail"));
        QVERIFY2(scale, qPrintable(describe(scale.failure())));
        for (int r = 0; r < saved.rowCount(); ++r) {
            for (int c = 0; c < saved.columns().size(); ++c)
                QVERIFY2(!saved.value(r, c).isNull(), qPrintable(saved.columns().at(c)));
            const ResultSet detail = detailRows(saved.value(r, u"detailres"));
            QVERIFY(detail.rowCount() > 0);
            std::vector<TestQuestion> test;
            for (int i = 0; i < detail.rowCount(); ++i) {
                TestQuestion &q = test.emplace_back();
                q.position = int(detail.integer(i, u"rowid"));
                q.kind = QuestionKind(detail.integer(i, u"typeshab"));
                q.key = detail.text(i, u"PravOtv");
                q.answer = detail.text(i, u"VashOtv");
                q.points = int(detail.integer(i, u"Ball"));
            }
            const Score score = scoreTest(test);
            QCOMPARE(saved.integer(r, u"kv"), score.kv);
            QCOMPARE(saved.real(r, u"kp"), double(score.kpHundredths) / 100);
            QCOMPARE(saved.integer(r, u"sb"), score.sb);
            QCOMPARE(saved.real(r, u"nb"), double(score.nbHundredths) / 100);
            QCOMPARE(saved.real(r, u"procentv"), score.procentVop);
            QCOMPARE(saved.real(r, u"procentb"), score.procentBall);
            QVERIFY(score.kpHundredths > 0 && score.kpHundredths < 100 * score.kv); // neither nothing nor all right
            Grades grades;
            gradeFor(score.procentVop, score.procentBall, grades, *scale);
            QCOMPARE(saved.text(r, u"ocenkav"), grades.byQuestions);
            QCOMPARE(saved.text(r, u"ocenkab"), grades.byPoints);
            QCOMPARE(saved.real(r, u"kGPAv"), plainDecimal(grades.gradePointByQuestions, QLocale::system(), nullptr));
            QCOMPARE(saved.real(r, u"kGPAb"), plainDecimal(grades.gradePointByPoints, QLocale::system(), nullptr));
        }
    }

    void finishedTestIsStoredOnce()
    {
        SignedIn s = signIn(demoStudents()[1]);
        MainConnection connection([this](const Credentials &) { return std::make_unique<SqliteDatabase>(db->path()); });
        // Run twice, before the start and after the save, so that the two lists differ only by
        // what saving changed.
        const auto rowsNow = [&] {
            return db->run(Statement::DisciplinesToday, {{QStringLiteral("IKS"), s.state->student.iks},
                                                         {QStringLiteral("lcheck_control_date"), true},
                                                         {QStringLiteral("num_kurs"), 2},
                                                         {QStringLiteral("uid_traj"), s.state->trajectory.uid_traj},
                                                         {QStringLiteral("uid_stud"), s.state->student.uid_stud}});
        };
        const ResultSet rows = rowsNow();
        QRandomGenerator random(11);
        // Row 0 has to be a discipline this student can start, which the next check confirms.
        StartResult started = *startTest(connection, rows, 0, random);
        QCOMPARE(started.outcome, StartOutcome::Started);
        // Kept to find the same discipline in the second list.
        const QString code = rows.text(0, u"code_dis_ru");
        // Odd questions answered with their key, even ones left empty: counted by hand.
        double kp = 0, nb = 0;
        int sb = 0;
        TestRun test(std::move(started.test), *s.state);
        for (int i = 0; i < test.count(); ++i) {
            // Every question adds to the points possible, answered or not; kp and nb grow only
            // with the answered ones.
            sb += test.at(i).points;
            // The index starts at 0, so even indexes are questions 1, 3, 5, 7 and 9: five of ten,
            // and kp ends at 5.
            if (i % 2 == 0) {
                test.setAnswer(i, test.at(i).key);
                kp += 1;
                nb += test.at(i).points;
            }
        }
        // Counted before saving, so that the check after it can tell one new row from several. The
        // lookup by student and bank alone would not notice a row stored under someone else.
        const int before =
            int(db->runText(QStringLiteral("SELECT count(*) AS n FROM LocalTable_Res")).integer(0, u"n"));
        QCOMPARE(saveResult(test, connection).status, SaveStatus::Stored);
        const ResultSet saved = db->runText(
            QStringLiteral("SELECT * FROM LocalTable_Res WHERE uid_stud = :s AND uid_bank = :b"),
            {{QStringLiteral("s"), s.state->student.uid_stud}, {QStringLiteral("b"), test.discipline().uid_bank}});
        QCOMPARE(saved.rowCount(), 1);
        QCOMPARE(int(db->runText(QStringLiteral("SELECT count(*) AS n FROM LocalTable_Res")).integer(0, u"n")),
                 before + 1);
        QCOMPARE(saved.integer(0, u"kv"), 10);
        QCOMPARE(saved.real(0, u"kp"), kp);
        QCOMPARE(saved.integer(0, u"sb"), sb);
        QCOMPARE(saved.real(0, u"nb"), nb);
        // Rounded to a whole percentage with halves going up. Five of ten gives floor(50.5), so
        // 50; 10 points of 23 give 43.48, and floor(43.98) is 43.
        QCOMPARE(saved.real(0, u"procentv"), std::floor(kp / 10 * 100 + 0.5));
        QCOMPARE(saved.real(0, u"procentb"), std::floor(nb / sb * 100 + 0.5));
        QVERIFY(!saved.text(0, u"ocenkab").isEmpty());
        const ResultSet detail = detailRows(saved.value(0, u"detailres"));
        QCOMPARE(detail.rowCount(), 10);
        for (int i = 0; i < 10; ++i) {
            // The detail numbers its rows from 1, in the order the questions had in the test.
            QCOMPARE(detail.integer(i, u"rowid"), i + 1);
            QCOMPARE(detail.text(i, u"uid_vop"), test.at(i).id);
            // An unanswered question is still listed, with an empty answer.
            QCOMPARE(detail.text(i, u"VashOtv"), i % 2 == 0 ? test.at(i).key : QString());
        }
        // The discipline is now closed for the student.
        const ResultSet after = rowsNow();
        for (int r = 0; r < after.rowCount(); ++r)
            if (after.text(r, u"code_dis_ru") == code)
                QCOMPARE(after.integer(r, u"check_status"), 2);
    }

    void everyQuestionLoadsWithItsZones()
    {
        const ResultSet q = db->runText(
            QStringLiteral("SELECT uid_bank, idvop, PravOtv, typeshab, PDFStream FROM LocalTable_DocumentPart"));
        // At least 540 questions in all, so the loop below cannot pass by having nothing to look
        // at.
        QVERIFY(q.rowCount() >= 18 * 30);
        const ResultSet files = db->runText(QStringLiteral("SELECT uid_bank, mediafilename FROM LocalTable_MediaPart"));
        QSet<QString> bankFiles;
        // Bank and file name joined into one key: a file that only another bank has does not
        // satisfy a zone of this bank.
        for (int i = 0; i < files.rowCount(); ++i)
            bankFiles << files.text(i, u"uid_bank") + u'|' + files.text(i, u"mediafilename");
        int media = 0, documents = 0, twoPages = 0;
        for (int i = 0; i < q.rowCount(); ++i) {
            const QByteArray pdf = q.bytes(i, u"PDFStream");
            // Parsed by Poppler itself as well, so a PDF that cannot be opened or asks for a
            // password fails before its links are read.
            const std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
            QVERIFY(doc);
            QVERIFY(!doc->isLocked());
            twoPages += doc->numPages() > 1 ? 1 : 0;
            // Gathered over all pages of the question, as its answer zones need not be on the
            // first.
            QSet<QChar> letters;
            for (int page = 0; page < doc->numPages(); ++page) {
                for (const PageLink &link : readPageLinks(pdf, page)) {
                    const QString name = zoneName(link.target);
                    switch (zoneKind(name)) {
                    case ZoneKind::Answer:
                        letters << answerLetter(name);
                        break;
                    // Both kinds name an attached file that must exist in the question's own bank.
                    // They share the check and differ only in the counter.
                    case ZoneKind::Media:
                    case ZoneKind::Document:
                        (zoneKind(name) == ZoneKind::Media ? media : documents) += 1;
                        QVERIFY2(bankFiles.contains(q.text(i, u"uid_bank") + u'|' + name), qPrintable(name));
                        break;
                    case ZoneKind::Other:
                        QFAIL("a zone of no kind");
                        break;
                    }
                }
            }
            const int typeshab = int(q.integer(i, u"typeshab"));
            // For these two kinds each character of the key must be an upper-case letter with a
            // zone of its own: a key "AC" needs zones for A and C. Questions of other kinds must
            // have no answer zones at all.
            if (typeshab == 100 || typeshab == 300) {
                for (const QChar c : q.text(i, u"PravOtv")) {
                    QVERIFY(c.isUpper());
                    QVERIFY2(letters.contains(c), qPrintable(QString::number(q.integer(i, u"idvop"))));
                }
            } else {
                QVERIFY(letters.isEmpty());
            }
        }
        // The checks on files run only where such zones exist, so these totals prove that the loop
        // met both kinds, and a document of several pages too.
        QVERIFY(media > 0);
        QVERIFY(documents > 0);
        QVERIFY(twoPages > 0);
    }

    void gradingScaleCoversEveryPercentage()
    {
        const ResultSet scale = db->run(Statement::GradingScale, {});
        QCOMPARE(scale.rowCount(), 1);
        QXmlStreamReader xml(scale.text(0, u"razdetail"));
        xml.readNextStartElement();
        // The end of the last range read. Each range must start exactly there, the first at 0 and
        // the last ending at 100, so that there is neither a gap nor an overlap: 0 to 50 must be
        // followed by a range from 50.
        double covered = 0;
        while (xml.readNextStartElement()) {
            bool ok = false;
            QCOMPARE(QLocale::system().toDouble(xml.attributes().value(QStringLiteral("start")), &ok), covered);
            covered = QLocale::system().toDouble(xml.attributes().value(QStringLiteral("end")), &ok);
            QVERIFY(ok);
            // Only whether the grade point reads as a number matters here; its value is dropped.
            QLocale::system().toDouble(xml.attributes().value(QStringLiteral("kGPA")), &ok);
            QVERIFY(ok);
            QVERIFY(!xml.attributes().value(QStringLiteral("ocenka")).isEmpty());
            xml.skipCurrentElement();
        }
        QCOMPARE(covered, 100.0);
    }
};

// No test here opens a window, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestDemo)
#include "tst_demo.moc"
