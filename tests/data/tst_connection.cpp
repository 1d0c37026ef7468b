// Error reporting of the main connection and its repeat after a lost connection.

#include "fixture_db.h"
#include "recording_messenger.h"

#include "data/connection.h"
#include "data/credentials_file.h"
#include "data/error_report.h"

#include <QTest>

namespace {

// The embedded database with one lost connection injected into the next operation: no
// server here can drop a connection on cue.
class DroppingDatabase : public SqliteDatabase
{
public:
    DroppingDatabase(const QString &path, int &drops, int &runs) : SqliteDatabase(path), drops_(drops), runs_(runs) {}
    ResultSet run(Statement statement, const Params &params) override
    {
        ++runs_;
        if (drops_ > 0) {
            --drops_;
            throw DatabaseError(10054, QStringLiteral("connection reset"), true);
        }
        return SqliteDatabase::run(statement, params);
    }

private:
    int &drops_;
    int &runs_;
};

} // namespace

class TestConnection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mask_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("masked");
        QTest::newRow("same case") << QStringLiteral("Login failed for 'sa'.") << QStringLiteral("sa")
                                   << QStringLiteral("Login failed for 'XXXX'.");
        QTest::newRow("other case") << QStringLiteral("LOGIN FAILED FOR USER 'USER'") << QStringLiteral("user")
                                    << QStringLiteral("LOGIN FAILED FOR XXXXXX 'XXXXXX'");
        QTest::newRow("cyrillic") << QStringLiteral("Ошибка входа СТУДЕНТ") << QStringLiteral("студент")
                                  << QStringLiteral("Ошибка входа XXXXXXXXX");
        QTest::newRow("empty login") << QStringLiteral("text") << QString() << QStringLiteral("text");
        QTest::newRow("absent") << QStringLiteral("timeout") << QStringLiteral("sa") << QStringLiteral("timeout");
    }

    void mask()
    {
        QFETCH(QString, message);
        QFETCH(QString, login);
        QTEST(maskLogin(message, login), "masked");
    }

    void queryErrorIsReportedOnceAndEndsAction()
    {
        FixtureDb f;
        SessionState state;
        state.credentials = {QStringLiteral("SQLite"), 0, QStringLiteral("student"), QStringLiteral("pw"),
                            QStringLiteral("absent.sqlite"), 0};
        RecordingMessenger messenger;
        MainConnection main(state, messenger, defaultDatabaseFactory(f.folder(), 3));
        QVERIFY_THROWS_EXCEPTION(ActionAbandoned, main.query(Statement::CurrentAttestation));
        QCOMPARE(messenger.shown.size(), 1);
        QCOMPARE(state.lastError.code, 14);
        QCOMPARE(messenger.shown.first(), QStringLiteral("e:14: ") + state.lastError.message);

        state.credentials.D = QStringLiteral("fixture.sqlite"); // relative to the program folder
        main.connect();
        QCOMPARE(state.lastError.code, 0);
        fillMiniInstitution(f);
        QCOMPARE(main.query(Statement::CurrentAttestation).text(0, u"uid_tip_atest"), mini::attestation);
    }

    void lostConnectionRepeatsReadsOnly()
    {
        FixtureDb f;
        fillMiniInstitution(f);
        SessionState state;
        RecordingMessenger messenger;
        int drops = 1, runs = 0;
        MainConnection main(state, messenger, [&](const Credentials &) {
            return std::make_unique<DroppingDatabase>(f.path(), drops, runs);
        });
        QCOMPARE(main.query(Statement::CurrentAttestation).rowCount(), 1);
        QCOMPARE(runs, 2);
        QVERIFY(messenger.shown.isEmpty());

        drops = 2; // repeated once only
        QVERIFY_THROWS_EXCEPTION(ActionAbandoned, main.query(Statement::CurrentAttestation));
        QCOMPARE(runs, 4);
        QCOMPARE(messenger.shown.size(), 1);

        drops = 1;
        runs = 0;
        QVERIFY_THROWS_EXCEPTION(ActionAbandoned, main.command(Statement::InsertResult, {}));
        QCOMPARE(runs, 1); // the insert is never repeated by itself
        QCOMPARE(f.count("LocalTable_Res"), 0);
    }
};

QTEST_MAIN(TestConnection)
#include "tst_connection.moc"
