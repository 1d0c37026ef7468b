// The sign-in side of the client without its windows: connecting, what frames the student's
// work, and what becomes of the tests a crash left when their student signs in again.

#include "fixture_db.h"

#include "exam/sign_in_policy.h"
#include "data/credentials_file.h"
#include "student/student_context.h"

#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>

namespace {

JournaledTest journaled(const QString &bank, const QString &semester)
{
    JournaledTest t;
    t.discipline.uid_bank = bank;
    t.discipline.uid_semestr = semester;
    return t;
}

} // namespace

class TestSignInPolicy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void credentialsEveryoneMayReadAreLogged_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("logged");
        QTest::newRow("every account reads it (0644)") << 0644 << true;
        QTest::newRow("group quizorium reads it (0640)") << 0640 << false;
    }

    void credentialsEveryoneMayReadAreLogged()
    {
        QFETCH(int, mode);
        QFETCH(bool, logged);
        FixtureDb f;
        const QString file = f.folder() + QStringLiteral("Student.cert");
        const Credentials cert{QStringLiteral("SQLite"), 0, QStringLiteral("student"), QStringLiteral("pw"),
                               QStringLiteral("fixture.sqlite")};
        QVERIFY(writeCredentialsFile(file, cert));
        QCOMPARE(chmod(QFile::encodeName(file).constData(), mode_t(mode)), 0);
        const SignInPolicy policy(f.folder());
        QVERIFY(policy.credentials());
        const std::optional<Outcome> exposure = policy.credentialsExposure();
        QCOMPARE(bool(exposure), logged);
        if (logged)
            QVERIFY2(QRegularExpression(
                         QStringLiteral("^Файл %1 .* && chmod 0640 '%1'$").arg(QRegularExpression::escape(file)))
                         .match(describe(*exposure))
                         .hasMatch(),
                     qPrintable(describe(*exposure)));
    }

    void resumePlan_data()
    {
        QTest::addColumn<QString>("testSemester");
        QTest::addColumn<QString>("currentSemester");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("row");
        const auto action = [](ResumeStep::Action a) { return int(a); };
        // Today's list: bank 101 open (row 0), 102 graded (row 1), 103 not today (row 2), 104 no status (row 3).
        QTest::newRow("open today") << guid(11) << guid(11) << guid(101) << action(ResumeStep::Action::Resume) << 0;
        QTest::newRow("bank in other letter case")
            << guid(11) << guid(11) << guid(101).toLower() << action(ResumeStep::Action::Resume) << 0;
        QTest::newRow("graded already") << guid(11) << guid(11) << guid(102) << action(ResumeStep::Action::Discard)
                                        << 1;
        QTest::newRow("closed today") << guid(11) << guid(11) << guid(103) << action(ResumeStep::Action::Tell) << 2;
        QTest::newRow("no status") << guid(11) << guid(11) << guid(104) << action(ResumeStep::Action::Tell) << 3;
        QTest::newRow("not in today's list")
            << guid(11) << guid(11) << guid(105) << action(ResumeStep::Action::Tell) << -1;
        QTest::newRow("another semester")
            << guid(12) << guid(11) << guid(101) << action(ResumeStep::Action::Discard) << -1;
        QTest::newRow("semester unknown now")
            << guid(12) << QString() << guid(101) << action(ResumeStep::Action::Resume) << 0;
    }

    void resumePlan()
    {
        QFETCH(QString, testSemester);
        QFETCH(QString, currentSemester);
        QFETCH(QString, bank);
        FixtureDb f;
        const ResultSet today = f.db().runText(
            QStringLiteral("SELECT :a AS uid_bank, 0 AS check_status UNION ALL SELECT :b, 2 UNION ALL SELECT :c, 1 "
                           "UNION ALL SELECT :d, NULL"),
            {{QStringLiteral("a"), guid(101)},
             {QStringLiteral("b"), guid(102)},
             {QStringLiteral("c"), guid(103)},
             {QStringLiteral("d"), guid(104)}});
        SemesterRecord semester;
        semester.uid_semestr = currentSemester;
        const std::vector<JournaledTest> tests{journaled(bank, testSemester)};
        const std::vector<ResumeStep> plan = ::resumePlan(tests, semester, today);
        QCOMPARE(int(plan.size()), 1);
        QCOMPARE(plan.front().test, &tests.front());
        QTEST(int(plan.front().action), "action");
        QTEST(plan.front().row, "row");
    }

    void everyTestHasAStepInOrder()
    {
        FixtureDb f;
        const ResultSet today = f.db().runText(QStringLiteral("SELECT :a AS uid_bank, 0 AS check_status"),
                                               {{QStringLiteral("a"), guid(101)}});
        const std::vector<JournaledTest> tests{journaled(guid(101), guid(11)), journaled(guid(109), guid(11)),
                                               journaled(guid(101), guid(11))};
        const std::vector<ResumeStep> plan = ::resumePlan(tests, {}, today);
        QCOMPARE(int(plan.size()), 3);
        for (std::size_t i = 0; i < plan.size(); ++i)
            QCOMPARE(plan[i].test, &tests[i]);
        QCOMPARE(plan[1].action, ResumeStep::Action::Tell);
        // Both open ones are offered: the window resumes the first that can be put back together.
        QCOMPARE(plan[0].action, ResumeStep::Action::Resume);
        QCOMPARE(plan[2].action, ResumeStep::Action::Resume);
    }

    void connectReadsWhatFramesTheWork()
    {
        FixtureDb f;
        fillMiniInstitution(f);
        MainConnection connection(f.factory());
        SignInPolicy policy(f.folder());
        const Result<Credentials> none = policy.credentials(); // no credentials file yet
        QVERIFY(!none);
        QVERIFY(describe(none.failure()).startsWith(QStringLiteral("Отсутсвует файл")));

        const Credentials cert{QStringLiteral("SQLite"), 0, QStringLiteral("student"), QStringLiteral("pw"),
                               QStringLiteral("fixture.sqlite")};
        QVERIFY(writeCredentialsFile(f.folder() + QStringLiteral("Student.cert"), cert));
        const auto connect = [&] {
            const Result<Credentials> credentials = policy.credentials();
            QVERIFY(credentials);
            Result<StudyContext> connected = SignInPolicy::connect(connection, *credentials, policy.context());
            QVERIFY2(connected.ok(), qPrintable(describe(connected.failure())));
            policy.setContext(*connected);
        };
        connect();
        QCOMPARE(connection.lastError().code, 0);
        QCOMPARE(policy.context().attestation.uid_tip_atest, mini::attestation);
        QCOMPARE(policy.context().work.secondsPerQuestion, 60);
        QVERIFY(!policy.refusal());
        QVERIFY(!policy.isSignedIn());

        SignedInStudent student;
        student.student.uid_stud = mini::student;
        student.student.num_kurs = 2;
        const Result<SemesterRecord> semester = loadCurrentSemester(connection, student.student.num_kurs);
        QVERIFY(semester.ok());
        policy.admit(student, *semester);
        QVERIFY(policy.isSignedIn());
        QCOMPARE(policy.context().semester.uid_semestr, mini::semester);
        policy.signOut();
        QVERIFY(!policy.isSignedIn());

        f.db().runText(QStringLiteral("UPDATE TableAtest SET current_atest = 0"));
        connect();
        QCOMPARE(describe(*policy.refusal()),
                 QStringLiteral(
                     "Не указана текущая аттестация в модуле \"Администратор Квизориум\".")); // nobody signs in without
                                                                                              // a current attestation
    }
};

QTEST_GUILESS_MAIN(TestSignInPolicy)
#include "tst_sign_in_policy.moc"
