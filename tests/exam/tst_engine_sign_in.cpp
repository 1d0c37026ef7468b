// The sign-in window's two steps as the engine answers them, on a small institution: the card
// a "Войти" brings back, and the student "Продолжить" lets in.

#include "exam_setup.h"
#include "fixture_db.h"

#include "exam/exam_engine.h"

#include <QSignalSpy>
#include <QTest>

class TestEngineSignIn : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDb> f;
    std::unique_ptr<ExamEngine> engine;

    void settle() { QTRY_VERIFY_WITH_TIMEOUT(!engine->busy(), 30000); }

    // "Войти": what the window is handed to show.
    SignInCheck::Report check(const QString &iks, const QString &surname)
    {
        QSignalSpy checked(engine.get(), &ExamEngine::signInChecked);
        engine->checkSignIn(iks, surname);
        [&] { QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, 30000); }();
        settle();
        return checked.isEmpty() ? SignInCheck::Report{} : checked.first().at(0).value<SignInCheck::Report>();
    }

    // "Продолжить": the student let in, once the engine has read their semester.
    const SignedInStudent &proceed()
    {
        engine->continueSignIn(QStringLiteral("1234567"));
        settle();
        if (!engine->signedIn())
            throw std::logic_error("nobody signed in");
        return engine->student();
    }

private Q_SLOTS:
    // The engine lets its lock go while its folder is still there.
    void cleanup()
    {
        engine.reset();
        f.reset();
    }

    void init()
    {
        f = std::make_unique<FixtureDb>();
        fillMiniInstitution(*f);
        addBank(*f, {});
        engine = connectedEngine(*f, examSetupIn(f->folder()));
        QVERIFY(engine);
    }

    void aPassedCheckOffersToContinue()
    {
        const SignInCheck::Report out = check(QStringLiteral("1234567"), QStringLiteral("Иванов"));
        QVERIFY(!out.message);
        QVERIFY(out.enableContinue);
        QCOMPARE(engine->state(), ExamState::Connected); // nobody is in before "Продолжить"
        QVERIFY(std::find(out.rows.begin(), out.rows.end(),
                          std::pair(QStringLiteral("speciality_ru"), QStringLiteral("Информатика 0518000"))) !=
                out.rows.end());
    }

    void continueCopiesStudentAndTrajectory()
    {
        check(QStringLiteral("1234567"), QStringLiteral("Иванов"));
        QSignalSpy accepted(engine.get(), &ExamEngine::signInAccepted);
        const SignedInStudent &in = proceed();
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(engine->state(), ExamState::SignedIn);
        QCOMPARE(in.student.uid_stud, mini::student);
        QCOMPARE(in.student.id_stud, 501);
        QCOMPARE(in.student.fio_kz, QStringLiteral("Иванов  Сергеевич"));
        QCOMPARE(in.student.uid_semestr_kurs, mini::semester);
        QCOMPARE(in.student.nameotdelenie_ru, QStringLiteral("русское"));
        QCOMPARE(in.student.num_kurs, 2);
        QCOMPARE(in.trajectory.uid_traj, mini::trajectory);
        QCOMPARE(in.trajectory.id_form_obuch, 11);
        QCOMPARE(in.trajectory.shifr_special, QStringLiteral("0518000"));
    }

    void nullNamesAndNumbersSignIn()
    {
        f->db().runText(
            QStringLiteral("UPDATE TableStudent SET ima_ru = NULL, otch_ru = NULL, id_stud = NULL, ikt = NULL"));
        f->db().runText(QStringLiteral("UPDATE LocalTable_Trajectory SET id_traj = NULL"));
        check(QStringLiteral("1234567"), QStringLiteral("Иванов"));
        const SignedInStudent &in = proceed();
        QCOMPARE(in.student.id_stud, 0);
        QCOMPARE(in.student.fio_ru, QStringLiteral("Иванов"));
        QCOMPARE(in.trajectory.id_traj, 0);
    }

    // After a check that did not pass, "Продолжить" lets nobody in and says why; the card's IKS
    // must be the one checked.
    void continueWithoutAPassedCheckLetsNobodyIn_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("continuedIks");
        QTest::addColumn<QString>("said");
        const QString notConfirmed =
            QStringLiteral("Данные студента не подтверждены. Проверьте ИКС и фамилию и нажмите «Войти».");
        QTest::newRow("wrong surname") << QStringLiteral("Петров") << QStringLiteral("1234567") << notConfirmed;
        QTest::newRow("no IKS on the card") << QStringLiteral("Иванов") << QStringLiteral(" ") << QString();
    }

    void continueWithoutAPassedCheckLetsNobodyIn()
    {
        QFETCH(QString, surname);
        QFETCH(QString, continuedIks);
        QFETCH(QString, said);
        check(QStringLiteral("1234567"), surname);
        QSignalSpy failures(engine.get(), &ExamEngine::failure);
        QSignalSpy accepted(engine.get(), &ExamEngine::signInAccepted);
        engine->continueSignIn(continuedIks);
        settle();
        QVERIFY(accepted.isEmpty());
        QVERIFY(!engine->signedIn());
        QCOMPARE(engine->state(), ExamState::Connected);
        QStringList told;
        for (const QList<QVariant> &emitted : failures)
            told << describe(emitted.at(0).value<Outcome>());
        QCOMPARE(told, said.isEmpty() ? QStringList() : QStringList{said});
    }

    // A sign-out forgets the check: the next "Продолжить" has nothing to let in.
    void aSignOutForgetsTheCheck()
    {
        check(QStringLiteral("1234567"), QStringLiteral("Иванов"));
        engine->signOut();
        engine->connectToDatabase();
        QTRY_COMPARE_WITH_TIMEOUT(engine->state(), ExamState::Connected, 30000);
        QSignalSpy accepted(engine.get(), &ExamEngine::signInAccepted);
        engine->continueSignIn(QStringLiteral("1234567"));
        settle();
        QVERIFY(accepted.isEmpty());
        QVERIFY(!engine->signedIn());
    }
};

QTEST_MAIN(TestEngineSignIn)
#include "tst_engine_sign_in.moc"
