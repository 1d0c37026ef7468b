// The catalogue against a real SQL Server, named by the credentials file in the environment
// variable QUIZ_TEST_MSSQL_CERT. Point it only at a test database: it creates the client's
// tables when they are missing, and writes and then removes one result row.

#include "build_config.h"
#include "data/connection_string.h"
#include "data/credentials_file.h"
#include "data/error_report.h"
#include "data/odbc_database.h"

#include <QTest>
#include <QUuid>

class TestMsSql : public QObject
{
    Q_OBJECT

    std::unique_ptr<OdbcDatabase> db;

    // Braces and capitals are the form in which ids come back from the database, so
    // insertAndReadBack() can compare them as plain strings.
    static QString newGuid() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

    // The driver's line of the statement that failed in act, empty when none did: a server out of
    // reach fails the test, and the next one goes on.
    template <typename Act> static QString failureOf(Act act)
    {
        try {
            act();
        } catch (const DatabaseError &e) {
            return errorReportText(e.code, e.message);
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString certPath = qEnvironmentVariable("QUIZ_TEST_MSSQL_CERT");
        if (certPath.isEmpty())
            QSKIP("QUIZ_TEST_MSSQL_CERT is not set: no SQL Server to test against");
        const Result<Credentials> read = readCredentialsFile(certPath);
        QVERIFY2(read, qPrintable(QStringLiteral("cannot read %1: %2").arg(certPath, describe(read.failure()))));
        const Credentials &cert = *read;
        db = std::make_unique<OdbcDatabase>(
            sqlServerConnectionString(cert, QString::fromUtf8(QUIZ_ODBC_DRIVER), QUIZ_MSSQL_TRUST_SERVER_CERTIFICATE),
            Dialect::MsSql, ServerDeadlines{.loginSeconds = 15});
        const QString failed = failureOf([this] {
            db->probe();
            if (db->runText(QStringLiteral("SELECT OBJECT_ID(N'Quorvanta.LocalTable_Res') AS id"))
                    .value(0, u"id")
                    .isNull())
                db->runScript(schemaText(Dialect::MsSql));
        });
        if (!failed.isEmpty())
            QFAIL(qPrintable(QStringLiteral("the server of %1: %2").arg(certPath, failed)));
    }

    void everyReadingStatementRuns()
    {
        const Params any{{QStringLiteral("iks"), QStringLiteral("0000000")},
                         {QStringLiteral("fam_ru"), QStringLiteral("Нет")},
                         {QStringLiteral("num_kurs"), 1},
                         {QStringLiteral("mediafilename"), QStringLiteral("нет.wav")}};
        Params params = any;
        for (const char *name : {"uid_special", "uid_otdelenie", "uid_form_obuch", "uid_srok", "uid_traj",
                                 "uid_semestr_kurs", "uid_stud", "uid_semestr", "uid_tip_atest", "uid_bank", "uid_vop"})
            params.set(QString::fromLatin1(name), newGuid());
        for (const auto &info : statementCatalogue()) {
            if (info.command || !info.errorFlag.isEmpty())
                continue;
            const QString failed = failureOf([&] { db->run(info.id, params); });
            if (!failed.isEmpty())
                QFAIL(qPrintable(info.name + QStringLiteral(": ") + failed));
        }
    }

    void eligibilityBatchReportsThroughOutput()
    {
        ResultSet r, again;
        const QString failed = failureOf([&] {
            r = db->run(Statement::DisciplinesToday, {{QStringLiteral("IKS"), QStringLiteral("0000000")},
                                                      {QStringLiteral("lcheck_control_date"), true},
                                                      {QStringLiteral("num_kurs"), 1},
                                                      {QStringLiteral("uid_traj"), newGuid()},
                                                      {QStringLiteral("uid_stud"), newGuid()}});
            // A second run opens a new connection, so the temporary table is not in the way.
            again = db->run(Statement::DisciplinesToday, {{QStringLiteral("num_kurs"), 1}});
        });
        if (!failed.isEmpty())
            QFAIL(qPrintable(failed));
        QCOMPARE(r.output(u"nerror").toInt(), 0);
        QVERIFY(!r.output(u"nerror").isNull());
        QCOMPARE(r.columns().size(), 41);
        QCOMPARE(r.rowCount(), 0);
        QCOMPARE(again.output(u"nerror").toInt(), 0);
    }

    void insertAndReadBack()
    {
        const QString student = newGuid(), semester = newGuid(), attestation = newGuid();
        Params p;
        for (const ParamDef &d : statementInfo(Statement::InsertResult).params)
            p.set(d.name, d.type == ParamType::Text ? QVariant(newGuid()) : QVariant(1));
        p.set(QStringLiteral("uid_stud"), student)
            .set(QStringLiteral("uid_semestr"), semester)
            .set(QStringLiteral("uid_tip_atest"), attestation)
            .set(QStringLiteral("ocenkav"), QStringLiteral("отлично"))
            .set(QStringLiteral("ocenkab"), QStringLiteral("Қанағаттанарлық"))
            .set(QStringLiteral("is_deleted"), false)
            .set(QStringLiteral("kp"), 2.5)
            .set(QStringLiteral("oDetailres"), QByteArray("<?xml version=\"1.0\"?><RES/>"));
        ResultSet h;
        const QString failed = failureOf([&] {
            db->run(Statement::InsertResult, p);
            h = db->run(Statement::ResultsHistory, {{QStringLiteral("uid_stud"), student},
                                                    {QStringLiteral("uid_semestr"), semester},
                                                    {QStringLiteral("uid_tip_atest"), attestation}});
            db->runText(QStringLiteral("DELETE FROM [Quorvanta].LocalTable_Res WHERE uid_stud = :s"),
                        {{QStringLiteral("s"), student}});
        });
        if (!failed.isEmpty())
            QFAIL(qPrintable(failed));
        QCOMPARE(h.rowCount(), 1);
        QCOMPARE(h.text(0, u"uid_stud"), student);
        QCOMPARE(h.text(0, u"ocenkab"), QStringLiteral("Қанағаттанарлық"));
        QCOMPARE(h.real(0, u"kp"), 2.5);
        QVERIFY(h.text(0, u"uid_res").startsWith(u'{'));
        QVERIFY(h.value(0, u"created_date").toDateTime().isValid());
        QCOMPARE(h.bytes(0, u"detailres"), QByteArray("<?xml version=\"1.0\"?><RES/>"));
    }
};

QTEST_GUILESS_MAIN(TestMsSql)
#include "tst_mssql.moc"
