// Error reporting of the main connection and its repeat after a lost connection.

#include "fixture_db.h"
#include "recording_messenger.h"

#include "data/connection.h"
#include "data/credentials_file.h"
#include "data/error_report.h"
#include "database_words.h"

#include <QElapsedTimer>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTest>

#include <unistd.h>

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
    // The connection breaks after the first row has been handed over.
    void read(Statement statement, const Params &params, RowReader &reader) override
    {
        ++runs_;
        if (drops_ <= 0)
            return SqliteDatabase::read(statement, params, reader);
        --drops_;
        struct Breaking : RowReader
        {
            RowReader &inner;
            explicit Breaking(RowReader &r) : inner(r) {}
            void start(const QStringList &columns) override { inner.start(columns); }
            void row(const RowCursor &cells) override
            {
                inner.row(cells);
                throw DatabaseError(10054, QStringLiteral("connection reset"), true);
            }
        } breaking(reader);
        SqliteDatabase::read(statement, params, breaking);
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
        Credentials credentials = {QStringLiteral("SQLite"), 0, QStringLiteral("student"), QStringLiteral("pw"),
                                   QStringLiteral("absent.sqlite")};
        MainConnection main(defaultDatabaseFactory(f.folder(), kShortDeadlines, {QStringLiteral("FreeTDS")}));
        main.setCredentials(credentials);
        // The failure is answered, never shown by the connection: the caller shows it once.
        const Result<ResultSet> failed = main.query(Statement::CurrentAttestation);
        QVERIFY(!failed);
        QCOMPARE(main.lastError().code, 14);
        QCOMPARE(describe(failed.failure()), faultReason(DatabaseFault::FileMissing, credentials.D) +
                                                 QStringLiteral("\n14: Не удалось открыть файл базы данных ") +
                                                 QDir(f.folder()).absoluteFilePath(credentials.D));

        credentials.D = QStringLiteral("fixture.sqlite"); // relative to the program folder
        main.setCredentials(credentials);
        QVERIFY(main.connect().ok());
        QCOMPARE(main.lastError().code, 0);
        fillMiniInstitution(f);
        QCOMPARE(main.query(Statement::CurrentAttestation)->text(0, u"uid_tip_atest"), mini::attestation);
    }

    // A file this account may not read is said as such, not as missing or damaged.
    void unreadableEmbeddedFileIsSaid()
    {
        FixtureDb f;
        fillMiniInstitution(f);
        QVERIFY(QFile::setPermissions(f.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
        QVERIFY(QFile::setPermissions(f.path(), QFile::ReadOwner | QFile::WriteOwner));
        MainConnection main(defaultDatabaseFactory(f.folder(), kShortDeadlines, {QStringLiteral("FreeTDS")}));
        main.setCredentials({QStringLiteral("sqlite"), 0, QStringLiteral("student"), QStringLiteral("pw"),
                             QFileInfo(f.path()).fileName()});
        // Root reads every file: the connect runs as an account without rights to it.
        const bool root = ::geteuid() == 0;
        if (root)
            QVERIFY(::setegid(65534) == 0 && ::seteuid(65534) == 0);
        const Status refused = main.connect();
        if (root)
            QVERIFY(::seteuid(0) == 0 && ::setegid(0) == 0);
        QVERIFY(!refused);
        QVERIFY(!refused.failure().serverUnavailable);
        QCOMPARE(describe(refused.failure()), faultReason(DatabaseFault::FileUnreadable, {}) +
                                                  QStringLiteral("\n%1: Не удалось открыть файл базы данных %2")
                                                      .arg(main.lastError().code)
                                                      .arg(QFileInfo(f.path()).absoluteFilePath()));
    }

    void lostConnectionRepeatsReadsOnly()
    {
        FixtureDb f;
        fillMiniInstitution(f);
        int drops = 1, runs = 0;
        MainConnection main(
            [&](const Credentials &) { return std::make_unique<DroppingDatabase>(f.path(), drops, runs); });
        QCOMPARE(main.query(Statement::CurrentAttestation)->rowCount(), 1);
        QCOMPARE(runs, 2);

        drops = 2; // repeated once only
        QVERIFY(!main.query(Statement::CurrentAttestation));
        QCOMPARE(runs, 4);

        // Rows read before the break are not kept twice: the repeat starts the reader afresh.
        struct Collecting : RowReader
        {
            QStringList uids;
            int starts = 0;
            void start(const QStringList &) override
            {
                ++starts;
                uids.clear();
            }
            void row(const RowCursor &cells) override { uids << cells.text(0); }
        } collected;
        const QString bank = addBank(f, {});
        for (int n = 1; n <= 3; ++n)
            f.insert("LocalTable_DocumentPart", {{"uid_bank", bank}, {"uid_vop", guid(5000 + n)}, {"idvop", n}});
        drops = 1;
        QVERIFY(main.read(Statement::BankQuestions, {{QStringLiteral("uid_bank"), bank}}, collected).ok());
        QCOMPARE(collected.starts, 2);
        QCOMPARE(collected.uids.size(),
                 main.query(Statement::BankQuestions, {{QStringLiteral("uid_bank"), bank}})->rowCount());
        QVERIFY(collected.uids.size() > 1);
        QCOMPARE(QSet<QString>(collected.uids.begin(), collected.uids.end()).size(), collected.uids.size());

        drops = 1;
        runs = 0;
        QVERIFY(!main.command(Statement::InsertResult, {}));
        QCOMPARE(runs, 1); // the insert is never repeated by itself
        QCOMPARE(f.count("LocalTable_Res"), 0);
    }

    // The login is hidden wherever the server's words or the settings name it, and only there:
    // a login that is also part of the client's own words (the file Student.cert) leaves them whole.
    void loginIsHiddenOnlyWhereTheDataNamesIt_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("words");
        const QString line = QStringLiteral("\n18456: Login failed for user 'XXXXXXXXX'.");
        QTest::newRow("login refused")
            << int(DatabaseFault::LoginRefused)
            << QStringLiteral("Сервер базы данных не принял имя входа или пароль из файла Student.cert. Обратитесь к "
                              "оператору.") +
                   line;
        QTest::newRow("no such database")
            << int(DatabaseFault::DatabaseMissing)
            << QStringLiteral("На сервере нет базы данных «XXXXXXXXX_db», или имени входа из файла Student.cert она "
                              "закрыта. Обратитесь к оператору.") +
                   line;
    }

    void loginIsHiddenOnlyWhereTheDataNamesIt()
    {
        QFETCH(int, fault);
        DatabaseError e(18456, QStringLiteral("Login failed for user 'Student'."));
        e.fault = DatabaseFault(fault);
        QTEST(describe(databaseFailure(e, QStringLiteral("student"), QStringLiteral("student_db"))), "words");
    }

    // A failure that says the server is unavailable stays so as callers pass it on, and a caller
    // with more to say about what happens next says it in place of the default line.
    void unavailableFailurePassesOn()
    {
        const Failure failure = noAnswerFailure(20, QStringLiteral("-1: Timeout expired"));
        QCOMPARE(describe(failure), QStringLiteral("Сервер базы данных не отвечает: ответа нет дольше 20 с.\n"
                                                   "Повторите действие немного позже; если сервер так и не ответит, "
                                                   "обратитесь к оператору.\n"
                                                   "-1: Timeout expired"));
        const Result<ResultSet> read = failure;
        const Status passedOn = read.failure();
        QVERIFY(passedOn.failure().serverUnavailable);
        QCOMPARE(describe(passedOn.failure()), describe(failure));

        const Failure later = withNextStep(passedOn.failure(), Outcome(QStringLiteral("Результат сохранится позже.")));
        QVERIFY(later.serverUnavailable);
        QCOMPARE(describe(later), QStringLiteral("Сервер базы данных не отвечает: ответа нет дольше 20 с.\n"
                                                 "Результат сохранится позже.\n"
                                                 "-1: Timeout expired"));
        const Failure other{QStringLiteral("547: conflict")};
        QCOMPARE(withNextStep(other, Outcome(QStringLiteral("Результат сохранится позже."))), other);
    }

    // The statements of one action share one opening of the embedded file; none stays open after
    // it, nor after a statement of a connection that is merely kept.
    void anActionOpensTheFileOnceAndLeavesItClosed()
    {
        FixtureDb f;
        fillMiniInstitution(f);
        const auto openings = [&] {
            int n = 0;
            const QDir fds(QStringLiteral("/proc/self/fd"));
            for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                n += QFile::symLinkTarget(fds.filePath(fd)) == QFileInfo(f.path()).canonicalFilePath();
            return n;
        };
        MainConnection main([&](const Credentials &) { return std::make_unique<SqliteDatabase>(f.path()); });
        main.keepOpen(true); // as the database worker keeps it
        QVERIFY(main.query(Statement::CurrentAttestation));
        QCOMPARE(openings(), 0);
        {
            MainConnection::Scope action(main);
            QVERIFY(main.query(Statement::CurrentAttestation));
            QCOMPARE(openings(), 1);
            QCOMPARE(main.query(Statement::CurrentAttestation)->text(0, u"uid_tip_atest"), mini::attestation);
            QCOMPARE(openings(), 1);
        }
        QCOMPARE(openings(), 0);
    }

    // A lock another program holds on the embedded database is waited for as long as a statement
    // may take: neither failed at once nor waited for good.
    void lockedDatabaseWaitsTheDeadline_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::newRow("1 s") << 1;
        QTest::newRow("2 s") << 2;
    }

    void lockedDatabaseWaitsTheDeadline()
    {
        QFETCH(int, seconds);
        FixtureDb f;
        const std::unique_ptr<SqliteDatabase::Session> holder = f.db().openSession();
        holder->runText(QStringLiteral("BEGIN IMMEDIATE"));
        MainConnection main([&](const Credentials &) {
            return std::make_unique<SqliteDatabase>(f.path(), false, ServerDeadlines{.statementSeconds = seconds});
        });
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!main.command(Statement::InsertResult, {}));
        const qint64 elapsed = timer.elapsed();
        QCOMPARE(main.lastError().code & 0xFF, 5); // SQLITE_BUSY
        QVERIFY2(elapsed >= seconds * 1000 - 50 && elapsed < seconds * 1000 + 800,
                 qPrintable(QString::number(elapsed)));
    }
};

QTEST_MAIN(TestConnection)
#include "tst_connection.moc"
