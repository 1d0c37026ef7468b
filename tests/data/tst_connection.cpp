// Error reporting of the main connection, its repeat after a lost connection, and the
// connection test of the options window.

#include "fixture_db.h"
#include "recording_messenger.h"

#include "data/connection.h"
#include "data/credentials_file.h"
#include "data/error_report.h"
#include "data/options_window.h"

#include <QFile>
#include <QPushButton>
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
        state.oMSSQLCert = {QStringLiteral("SQLite"), 0, QStringLiteral("student"), QStringLiteral("pw"),
                            QStringLiteral("absent.sqlite"), 0};
        RecordingMessenger messenger;
        MainConnection main(state, messenger, defaultDatabaseFactory(f.folder(), 3));
        QVERIFY_THROWS_EXCEPTION(ActionAbandoned, main.query(Statement::oQueryGetCurrentAtest));
        QCOMPARE(messenger.shown.size(), 1);
        QCOMPARE(state.oCheckSQL.nSQLError, 14);
        QCOMPARE(messenger.shown.first(), QStringLiteral("e:14: ") + state.oCheckSQL.MessError);

        state.oMSSQLCert.D = QStringLiteral("fixture.sqlite"); // relative to the program folder
        main.connect();
        QCOMPARE(state.oCheckSQL.nSQLError, 0);
        fillMiniInstitution(f);
        QCOMPARE(main.query(Statement::oQueryGetCurrentAtest).text(0, u"uid_tip_atest"), mini::atest);
    }

    void lostConnectionRepeatsReadsOnly()
    {
        FixtureDb f;
        fillMiniInstitution(f);
        SessionState state;
        RecordingMessenger messenger;
        int drops = 1, runs = 0;
        MainConnection main(state, messenger, [&](const TMSSQLCert &) {
            return std::make_unique<DroppingDatabase>(f.path(), drops, runs);
        });
        QCOMPARE(main.query(Statement::oQueryGetCurrentAtest).rowCount(), 1);
        QCOMPARE(runs, 2);
        QVERIFY(messenger.shown.isEmpty());

        drops = 2; // repeated once only
        QVERIFY_THROWS_EXCEPTION(ActionAbandoned, main.query(Statement::oQueryGetCurrentAtest));
        QCOMPARE(runs, 4);
        QCOMPARE(messenger.shown.size(), 1);

        drops = 1;
        runs = 0;
        QVERIFY_THROWS_EXCEPTION(ActionAbandoned, main.command(Statement::oSQLLocal_InsertTableRes, {}));
        QCOMPARE(runs, 1); // the insert is never repeated by itself
        QCOMPARE(f.count("LocalTable_Res"), 0);
    }

    void optionsWindow_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expected"); // the one message; %1 stands for the file path
        QTest::newRow("missing file") << QStringLiteral("none") << QStringLiteral("e:Отсутсвует файл \n%1");
        QTest::newRow("damaged file") << QStringLiteral("damaged") << QStringLiteral("e:Файл %1 поврежден.");
        QTest::newRow("success") << QStringLiteral("good") << QStringLiteral("i:Подключение прошло успешно.");
        QTest::newRow("failure") << QStringLiteral("nodb") << QString();
    }

    void optionsWindow()
    {
        QFETCH(QString, setup);
        QFETCH(QString, expected);
        FixtureDb f;
        SessionState state;
        state.cExePath = f.folder();
        state.oCheckSQL = {77, QStringLiteral("earlier")};
        const QString certPath = f.folder() + QStringLiteral("Student.cert");
        if (setup == u"damaged") {
            QFile file(certPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<cert L=\"abc");
        } else if (setup != u"none") {
            const TMSSQLCert cert{QStringLiteral("sqlite"), 0, QStringLiteral("student"), QStringLiteral("pw"),
                                  setup == u"good" ? QStringLiteral("fixture.sqlite") : QStringLiteral("student.sqlite"), 0};
            QCOMPARE(writeCredentialsFile(certPath, cert), QString());
        }
        RecordingMessenger messenger;
        TFormOptionStudentZORAX_WEB window(state, messenger, defaultDatabaseFactory(f.folder(), kTestLoginTimeoutSeconds));
        QCOMPARE(window.windowTitle(), QStringLiteral("Настройки подключения"));
        window.show();
        QTest::mouseClick(window.oSkinButtonTestConnection, Qt::LeftButton);
        QCOMPARE(messenger.shown.size(), 1);
        if (expected.isEmpty())
            QVERIFY(messenger.shown.first().startsWith(QStringLiteral("e:14: ")));
        else
            QCOMPARE(messenger.shown.first(), QString(expected).replace(QStringLiteral("%1"), certPath));
        QCOMPARE(state.oCheckSQL.nSQLError, 77); // the test connection leaves it alone
        QCOMPARE(state.oCheckSQL.MessError, QStringLiteral("earlier"));
        QVERIFY(window.isVisible()); // stays open in every case
        QTest::mouseClick(window.oSkinButtonCancel, Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(TestConnection)
#include "tst_connection.moc"
