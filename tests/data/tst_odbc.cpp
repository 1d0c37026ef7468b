// The ODBC backend with real drivers: the SQLite ODBC driver for values, FreeTDS for failures.

#include "fixture_db.h"
#include "recording_messenger.h"

#include "data/connection.h"
#include "data/connection_string.h"
#include "data/error_report.h"
#include "database_words.h"
#include "data/odbc_database.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTest>

namespace {

Credentials serverCert(quint16 port)
{
    return {QStringLiteral("127.0.0.1"), port, QStringLiteral("quizlogin"), QStringLiteral("secret"),
            QStringLiteral("Quorvanta")};
}

// With no port given, listen() lets the system pick a free one. The number is read while the
// server still holds it, and nothing listens there afterwards.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort(); // closed again when probe goes
}

// Reads this process's resident memory from Linux's /proc. It returns -1 if the file or the line
// is not there, which the caller rules out by requiring a value above 0.
qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // For a line such as "VmRSS:    5120 kB", mid(6) drops the label, trimming drops the padding,
    // and the first word gives 5120.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace

class TestOdbc : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureDb> f;
    // Declared after f and so destroyed before it, while the database file's owner still exists.
    std::unique_ptr<OdbcDatabase> odbc;

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<FixtureDb>();
        fillMiniInstitution(*f);
        odbc = std::make_unique<OdbcDatabase>(QStringLiteral("DRIVER={SQLite3};Database=") + f->path(), Dialect::Sqlite,
                                              kShortDeadlines);
    }

    void unicodeParametersAndColumns()
    {
        // The catalogue's statement compares with the client's own collation, which only the
        // client's SQLite connections have: the same columns, read through the ODBC driver.
        const ResultSet s = odbc->runText(
            QStringLiteral("SELECT TS.id_stud, TS.ima_kz, TS.fam_ru || ' ' || TS.ima_ru || ' ' || TS.otch_ru AS FIO_ru "
                           "FROM TableStudent TS WHERE TS.iks = :iks AND TS.fam_ru = :fam_ru"),
            {{QStringLiteral("iks"), QStringLiteral("1234567")}, {QStringLiteral("fam_ru"), QStringLiteral("Иванов")}});
        QCOMPARE(s.rowCount(), 1);
        QCOMPARE(s.text(0, u"FIO_ru"), QStringLiteral("Иванов Пётр Сергеевич"));
        QCOMPARE(s.integer(0, u"id_stud"), 501);
        // The two checks differ: value() keeps NULL apart from an empty string, while text() turns
        // it into an empty one.
        QVERIFY(s.value(0, u"ima_kz").isNull()); // NULL stays NULL
        QCOMPARE(s.text(0, u"ima_kz"), QString());
    }

    void guidTextIsCanonical()
    {
        // Stores the id in lower case through the fixture's own connection. The ODBC side must
        // then return it in the form of mini::attestation, whatever form the table holds.
        f->db().runText(QStringLiteral("UPDATE TableAtest SET uid_tip_atest = lower(uid_tip_atest)"));
        const ResultSet a = odbc->run(Statement::CurrentAttestation, {});
        QCOMPARE(a.text(0, u"uid_tip_atest"), mini::attestation);
    }

    void blobsBothWays()
    {
        const QString bank = addBank(*f, {});
        // The length makes a read that stops after one small buffer show up. As 7 is odd, i * 7 %
        // 256 passes through all 256 byte values (0, 7, 14, ... and 3 at i = 37), so stopping at a
        // zero byte or converting to text would change the data.
        QByteArray pdf(200'000, '\0');
        for (int i = 0; i < pdf.size(); ++i)
            pdf[i] = char(i * 7 % 256);
        Params insert;
        // Fills every parameter by its kind: 1 for anything that is not text, a guid where the
        // definition asks for one, and otherwise text with Kazakh and Russian letters and a long
        // dash. The values checked below replace some of these.
        for (const ParamDef &d : statementInfo(Statement::InsertResult).params)
            insert.set(d.name, d.type != ParamType::Text ? QVariant(1)
                               : d.guid                  ? QVariant(guid(1))
                                                         : QVariant(QStringLiteral("Қазақ тілі — ёж")));
        insert.set(QStringLiteral("oDetailres"), pdf)
            .set(QStringLiteral("kp"), 2.5)
            .set(QStringLiteral("uid_bank"), bank);
        insert.set(QStringLiteral("is_deleted"), false);
        odbc->run(Statement::InsertResult, insert);
        // Written through ODBC and read through the fixture's connection; the document below goes
        // the other way. An error made alike in writing and reading could not cancel itself out.
        const ResultSet back =
            f->db().runText(QStringLiteral("SELECT detailres, ocenkav, kp, is_deleted FROM LocalTable_Res"));
        QCOMPARE(back.bytes(0, u"detailres"), pdf);
        QCOMPARE(back.text(0, u"ocenkav"), QStringLiteral("Қазақ тілі — ёж"));
        QCOMPARE(back.real(0, u"kp"), 2.5);
        QCOMPARE(back.integer(0, u"is_deleted"), 0);

        f->insert("LocalTable_DocumentPart",
                  {{"uid_bank", bank}, {"uid_vop", guid(9)}, {"idvop", 1}, {"PDFStream", pdf}});
        const ResultSet p = odbc->run(Statement::QuestionDocument,
                                      {{QStringLiteral("uid_bank"), bank}, {QStringLiteral("uid_vop"), guid(9)}});
        QCOMPARE(p.bytes(0, u"PDFStream"), pdf);
    }

    void freetdsClosedPort()
    {
        Credentials credentials = serverCert(closedPort());
        MainConnection main(defaultDatabaseFactory(QString(), kShortDeadlines, {QStringLiteral("FreeTDS")}));
        main.setCredentials(credentials);
        const Status connected = main.connect();
        QVERIFY(!connected);
        // Said as no connection, the driver's line under what happens next.
        QVERIFY(connected.failure().serverUnavailable);
        QCOMPARE(describe(connected.failure()), kNoConnectionReason + u'\n' + kTryLaterNext + u'\n' +
                                                    errorReportText(main.lastError().code, main.lastError().message));
        QVERIFY(main.lastError().code != 0);
        QVERIFY(!main.lastError().message.isEmpty());
        QVERIFY(!describe(connected.failure()).contains(QStringLiteral("secret")));
    }

    void freetdsSilentServerGivesUp()
    {
        QTcpServer silent; // accepts in the kernel, never answers
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        OdbcDatabase db(sqlServerConnectionString(serverCert(silent.serverPort()), QStringLiteral("FreeTDS")),
                        Dialect::MsSql, kShortDeadlines);
        QElapsedTimer timer;
        timer.start();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.probe());
        // The upper limit catches a connect that hangs past its deadline. The lower one shows that
        // the driver really waited, and did not fail at once for some other reason such as a
        // driver that cannot be loaded.
        QVERIFY2(timer.elapsed() < 4'000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(timer.elapsed() >= 2'000);
    }

    void failedConnectsReleaseTheirHandles()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer's quarantine keeps freed memory resident; this build checks leaks itself");
#endif
        OdbcDatabase db(sqlServerConnectionString(serverCert(closedPort()), QStringLiteral("FreeTDS")), Dialect::MsSql,
                        kShortDeadlines);
        // Each attempt is meant to fail, so the exception is dropped; what counts is the memory
        // left behind.
        const auto attempt = [&db] {
            try {
                db.probe();
            } catch (const DatabaseError &) {
            }
        };
        // Memory taken once and kept would look like a leak, so the measurement starts after these
        // attempts.
        for (int i = 0; i < 50; ++i)
            attempt(); // the driver manager's and driver's one-time set-up
        const qint64 before = residentKilobytes();
        QVERIFY(before > 0);
        for (int i = 0; i < 600; ++i)
            attempt();
        // Leaked environment and connection handles cost about 30 KB an attempt: 18 MB here.
        const qint64 growth = residentKilobytes() - before;
        // 3000 KB over 600 attempts allows about 5 KB each, well under the 30 KB of a leaked set
        // of handles, and leaves room for ordinary allocator noise.
        QVERIFY2(growth < 3000, qPrintable(QString::number(growth)));
    }

    void connectionStringFollowsTheDriver()
    {
        Credentials cert = serverCert(14330);
        cert.P = QStringLiteral("a}b;c");
        QCOMPARE(
            sqlServerConnectionString(cert, QStringLiteral("ODBC Driver 18 for SQL Server Microsoft")),
            QStringLiteral(
                "DRIVER={ODBC Driver 18 for SQL Server Microsoft};Server={127.0.0.1,14330};Database={Quorvanta};"
                "UID={quizlogin};PWD={a}}b;c};APP={quizorium-student};WSID={%1};Encrypt=yes;TrustServerCertificate=no")
                .arg(workstationName()));
        QVERIFY(
            sqlServerConnectionString(cert, QStringLiteral("/opt/microsoft/msodbcsql18/lib64/libmsodbcsql-18.so"), true)
                .endsWith(QStringLiteral(";TrustServerCertificate=yes")));
        cert.P = QStringLiteral("secret");
        QCOMPARE(sqlServerConnectionString(cert, QStringLiteral("FreeTDS")),
                 QStringLiteral("DRIVER={FreeTDS};SERVER={127.0.0.1};PORT=14330;DATABASE={Quorvanta};UID={quizlogin};"
                                "PWD={secret};APP={quizorium-student};WSID={%1};TDS_Version=7.4;ClientCharset=UTF-8")
                     .arg(workstationName()));
    }

    void connectionStringValuesCannotAddAttributes()
    {
        Credentials cert = serverCert(1433);
        // Unbraced, the semicolon would end the password and start a second DRIVER attribute. An
        // opening brace inside a braced value needs no escape.
        cert.P = QStringLiteral("p;DRIVER={SQLite3");
        const QString s = sqlServerConnectionString(cert, QStringLiteral("FreeTDS"));
        QVERIFY(s.contains(QStringLiteral("PWD={p;DRIVER={SQLite3};")));
        QCOMPARE(s.count(QStringLiteral("DRIVER=")), 2); // the second one inside the braced password
        QVERIFY(s.startsWith(QStringLiteral("DRIVER={FreeTDS};")));
        // FreeTDS ends a braced value at its first "}": a value with both "}" and ";" cannot be
        // carried intact and is refused rather than sent as something else.
        cert.P = QStringLiteral("p};DRIVER={SQLite3");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, sqlServerConnectionString(cert, QStringLiteral("FreeTDS")));
        // With no semicolon the value needs no braces, so it goes bare and its "}" ends nothing.
        cert.P = QStringLiteral("p}q");
        QVERIFY(sqlServerConnectionString(cert, QStringLiteral("FreeTDS")).contains(QStringLiteral(";PWD=p}q;")));
    }
};

QTEST_GUILESS_MAIN(TestOdbc)
#include "tst_odbc.moc"
