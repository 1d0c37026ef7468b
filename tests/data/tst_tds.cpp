// What the client puts on the wire to SQL Server, and how it reads the answers: unixODBC and
// FreeTDS against the TDS stand-in of tests/support.

// The stand-in's scripts are JSON written inline: plain literals read far better here.
#undef QT_NO_CAST_FROM_ASCII

#include "fixture_db.h"
#include "log_capture.h"
#include "recording_messenger.h"
#include "save_texts.h"
#include "standin.h"

#include "data/connection.h"
#include "data/connection_string.h"
#include "data/credentials_file.h"
#include "data/error_report.h"
#include "database_words.h"
#include "data/odbc_database.h"
#include "data/statement_catalogue.h"
#include "results/result_saving.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Drives the client's ODBC path against a scripted server and checks both ends: what the server
// logged and what the caller got back. A test gives StandIn its answers as JSON, sends statements
// through a bare OdbcDatabase or through MainConnection, then reads the log by kind: login, rpc or
// traffic. The bare database reports failures as DatabaseError, while MainConnection turns them
// into a Result with the text shown to a person. Faults are switched on while the server runs, so
// the moment matters: set before the first statement they meet the login, set after it they meet
// an open connection.
const QString kGuid = QStringLiteral("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");

Credentials cert(quint16 port, const QString &password = QStringLiteral("secret"))
{
    return {QStringLiteral("127.0.0.1"), port, QStringLiteral("quizlogin"), password, QStringLiteral("Quorvanta")};
}

// A database without MainConnection around it, so errors arrive as exceptions and nothing is
// retried or reworded on the way. It uses the default deadlines; tests that wait for a deadline go
// through connectionTo().
OdbcDatabase database(const StandIn &server, const QString &password = QStringLiteral("secret"))
{
    return OdbcDatabase(sqlServerConnectionString(cert(server.port(), password), QStringLiteral("FreeTDS")),
                        Dialect::MsSql, ServerDeadlines{});
}

QJsonObject column(const char *name, const char *type)
{
    return {{"name", name}, {"type", type}};
}

// One scripted answer with a single result set, given to a statement whose text contains match.
// Answers with several result sets, an error or stored_once are written out as objects by the
// tests that need them.
QJsonObject answer(const char *match, QJsonArray columns, QJsonArray rows)
{
    return {{"match", match}, {"results", QJsonArray{QJsonObject{{"columns", columns}, {"rows", rows}}}}};
}

// Representative values of every parameter the catalogue declares.
Params sampleParams(const StatementInfo &info)
{
    Params p;
    for (const ParamDef &d : info.params) {
        switch (d.type) {
        case ParamType::Integer:
            p.set(d.name, 7);
            break;
        case ParamType::Boolean:
            p.set(d.name, true);
            break;
        case ParamType::Float:
            p.set(d.name, 2.5);
            break;
        case ParamType::Blob:
            p.set(d.name, QByteArray("<RES/>"));
            break;
        case ParamType::Text:
            // Identifier parameters need a real GUID here: emptyIdentifiersGoAsNull() shows that
            // other text in one is refused before it reaches the server.
            p.set(d.name, d.guid ? kGuid : QStringLiteral("Иванов"));
            break;
        }
    }
    return p;
}

// Deadlines short enough to wait out, the statement's long enough to tell its end from twice it.
constexpr ServerDeadlines kDeadlines{.loginSeconds = 2, .statementSeconds = 3};
// What a dead server may take beyond a deadline: the driver's cancel and its cut-off, a busy machine.
constexpr qint64 kMarginMs = 1800;

MainConnection connectionTo(const StandIn &server, ServerDeadlines deadlines = kDeadlines)
{
    MainConnection main(defaultDatabaseFactory(QDir::tempPath(), deadlines, {QStringLiteral("FreeTDS")}));
    main.setCredentials(cert(server.port()));
    return main;
}

// How many times the server received a statement containing text.
qsizetype callsOf(const StandIn &server, const QString &text)
{
    qsizetype n = 0;
    // An entry may carry its SQL under either key, and an absent key reads as an empty string, so
    // searching the two joined together covers both kinds.
    for (const QJsonObject &call : server.log({}))
        n += (call.value("statement").toString() + call.value("text").toString()).contains(text) ? 1 : 0;
    return n;
}

// What a person reads when the server cannot be used: reason, what next, the driver's line.
QString unavailableText(const QString &reason, const MainConnection &main)
{
    // Reads the last error from main, so it has to be called after the failed statement and before
    // another one is sent.
    return reason + u'\n' + kTryLaterNext + u'\n' + errorReportText(main.lastError().code, main.lastError().message);
}

enum class Fault { HeldStatement, HeldLogin, Gone };
// How the operator's tool fails to reach a server.
enum class Reach { UnknownHost, ClosedPort, Gone, LoginRefused };

} // namespace

class TestTds : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandIn> loginServer;

private Q_SLOTS:
    void everyStatementGoesWithItsParameters()
    {
        StandIn server({});
        QVERIFY(server.port());
        OdbcDatabase db = database(server);
        for (const StatementInfo &info : statementCatalogue()) {
            const Params params = sampleParams(info);
            // Taken before the run, so that a statement that sent nothing fails here instead of
            // having the previous statement's call checked in its place.
            const qsizetype before = server.log({}).size();
            db.run(info.id, params);
            QVERIFY2(server.log({}).size() > before, qPrintable(info.name));
            const QJsonObject call = server.lastCall();
            if (info.params.empty())
                continue;
            const QString declaration = call.value(QStringLiteral("declaration")).toString();
            QVERIFY2(!declaration.contains(QStringLiteral("OUTPUT"), Qt::CaseInsensitive), qPrintable(info.name));
            for (const QJsonValue &param : call.value(QStringLiteral("params")).toArray()) {
                const QJsonObject p = param.toObject();
                // No parameter waits for a value back: every driver carries inputs.
                QVERIFY2(!p.value(QStringLiteral("byRef")).toBool(), qPrintable(info.name));
                // The size is in bytes, two for each UTF-16 unit: "Иванов" needs 12, yet it is
                // declared as 4000 * 2 = 8000.
                if (p.value(QStringLiteral("type")).toString() == u"nvarchar")
                    QCOMPARE(p.value(QStringLiteral("size")).toInt(), 8000); // NVARCHAR(4000), whatever the length
            }
            // Every text value arrives as it was given.
            const QJsonArray sent = call.value(QStringLiteral("params")).toArray();
            QStringList values;
            for (const QJsonValue &v : sent)
                values << v.toObject().value(QStringLiteral("value")).toVariant().toString();
            // Only text is compared, and by presence rather than position, because a name used
            // twice in a statement is sent twice.
            for (const ParamDef &d : info.params)
                if (d.type == ParamType::Text)
                    QVERIFY2(values.contains(params.value(d.name).toString()), qPrintable(info.name + u' ' + d.name));
        }
        QCOMPARE(server.log(QStringLiteral("standin-error")).size(), 0);
    }

    void textComparisonsAreTheServersOwn()
    {
        // The server's collation decides letter case and trailing spaces: no statement forces a
        // collation of its own on the names a student types or a question names.
        StandIn server({});
        OdbcDatabase db = database(server);
        for (Statement statement : {Statement::StudentByIks, Statement::MediaPart}) {
            db.run(statement, sampleParams(statementInfo(statement)));
            const QString text = server.lastCall().value("statement").toString();
            QVERIFY2(!text.contains("COLLATE", Qt::CaseInsensitive), qPrintable(text));
            // Named parameters reach the server as numbered ones; the surname and the file name
            // are each the second in their statement.
            QVERIFY2(text.contains(statement == Statement::StudentByIks ? "TS.fam_ru = @P2" : "mediafilename = @P2"),
                     qPrintable(text));
        }
    }

    void everyColumnTypeReadsWhole()
    {
        const QJsonArray columns{column("i", "int"),
                                 column("b", "bit"),
                                 column("f", "float"),
                                 QJsonObject{{"name", "s"}, {"type", "nvarchar"}, {"size", 40}},
                                 column("t", "nvarchar(max)"),
                                 column("d", "varbinary(max)"),
                                 column("uid_g", "uniqueidentifier"),
                                 column("m", "datetime")};
        // The long cells are given as a unit and a count: 20000 Cyrillic letters take 40000 bytes
        // and 50000 times "PDF" takes 150000, so both have to be fetched in pieces and joined
        // without loss.
        const QJsonArray row{42,
                             true,
                             2.75,
                             "Иванов",
                             QJsonObject{{"text", "Ж"}, {"count", 20000}},
                             QJsonObject{{"repeat", "PDF"}, {"count", 50000}},
                             "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9",
                             "2026-12-14 10:11:12.120"};
        const QJsonArray nulls{QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue(),
                               QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue()};
        // The empty match answers whatever statement comes. The result is built from the columns
        // the server sends, so GradingScale serves here although these columns have nothing to do
        // with it.
        StandIn server({{"responses", QJsonArray{answer("", columns, {row, nulls})}}});
        const ResultSet r = database(server).run(Statement::GradingScale, {});
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.integer(0, u"i"), 42);
        QCOMPARE(r.integer(0, u"b"), 1);
        QCOMPARE(r.real(0, u"f"), 2.75);
        QCOMPARE(r.text(0, u"s"), QStringLiteral("Иванов"));
        QCOMPARE(r.text(0, u"t"), QString(20000, QChar(u'Ж'))); // across packets
        QCOMPARE(r.bytes(0, u"d"), QByteArray("PDF").repeated(50000));
        QCOMPARE(r.text(0, u"uid_g"), kGuid);
        // SQL Server's datetime counts ticks of 1/300 s. The .120 is exactly 36 ticks and returns
        // unchanged, while .121 would come back as .120.
        QCOMPARE(r.value(0, u"m").toDateTime(), QDateTime(QDate(2026, 12, 14), QTime(10, 11, 12, 120)));
        for (const QString &name : r.columns())
            QVERIFY2(r.value(1, name).isNull(), qPrintable(name));
    }

    void errorsCarryNumberAndMessage()
    {
        StandIn server(
            {{"responses", QJsonArray{QJsonObject{
                               {"match", ""},
                               {"error", QJsonObject{{"number", 547}, {"message", "Конфликт инструкции INSERT"}}}}}}});
        try {
            database(server).run(Statement::CurrentAttestation, {});
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            // The code has to be the server's own error number, not a return code of the ODBC call
            // that failed.
            QCOMPARE(e.code, 547);
            QVERIFY2(e.message.contains(QStringLiteral("Конфликт инструкции INSERT")), qPrintable(e.message));
        }
    }

    void eligibilityStatusComesAsARow_data()
    {
        QTest::addColumn<QJsonValue>("status"); // null: the status row never comes
        QTest::addColumn<QVariant>("flag");
        QTest::newRow("done") << QJsonValue(0) << QVariant(qint64(0));
        QTest::newRow("failed") << QJsonValue(1) << QVariant(qint64(1));
        QTest::newRow("missing") << QJsonValue() << QVariant();
    }

    void eligibilityStatusComesAsARow()
    {
        QFETCH(QJsonValue, status);
        QFETCH(QVariant, flag);
        // The server answers with two result sets: the disciplines, then one row with nerror. The
        // second is left out when the data row has no status.
        QJsonArray results{
            QJsonObject{{"columns", QJsonArray{column("uid_dis", "uniqueidentifier"), column("check_status", "int")}},
                        {"rows", QJsonArray{QJsonArray{"0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9", 0}}}}};
        if (!status.isNull())
            results << QJsonObject{{"columns", QJsonArray{column("nerror", "int")}},
                                   {"rows", QJsonArray{QJsonArray{status}}}};
        StandIn server(
            {{"responses", QJsonArray{QJsonObject{{"match", "Quorvanta_TempStudentDisTest"}, {"results", results}}}}});
        const StatementInfo &info = statementInfo(Statement::DisciplinesToday);
        const ResultSet r = database(server).run(info.id, sampleParams(info));
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.integer(0, u"check_status"), 0);
        // The status is taken out of the rows and offered as an output value. When its row never
        // came it has to stay an invalid QVariant, so that a missing status is not read as 0,
        // which means done.
        QCOMPARE(r.output(u"nerror"), flag);
    }

    void emptyIdentifiersGoAsNull()
    {
        StandIn server({});
        const StatementInfo &info = statementInfo(Statement::InsertResult);
        Params params = sampleParams(info);
        params.set(QStringLiteral("uid_otdel"), QString());
        params.set(QStringLiteral("uid_kaf"), QString());
        database(server).run(info.id, params);
        const QJsonArray sent = server.log(QStringLiteral("rpc")).last().value(QStringLiteral("params")).toArray();
        const QString declaration =
            server.log(QStringLiteral("rpc")).last().value(QStringLiteral("declaration")).toString();
        // Parameters arrive as @P1.. in the order of the text; the NULLs are the empty identifiers.
        int nulls = 0;
        // Counts over all parameters, so exactly 2 also shows that none of the others was turned
        // into NULL.
        for (const QJsonValue &v : sent)
            nulls += v.toObject().value(QStringLiteral("value")).isNull() ? 1 : 0;
        QCOMPARE(nulls, 2);
        QVERIFY(!declaration.isEmpty());
        // Text that is not an identifier never reaches the server as one.
        params.set(QStringLiteral("uid_kaf"), QStringLiteral("not-a-guid"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, database(server).run(info.id, params));
    }

    // The server's answer to the results insert decides what the student is told: stored 0 means
    // another client of the student stored a result first.
    void insertAnswerReachesTheStudent_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<SaveStatus>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("stored") << 1 << SaveStatus::Stored << QString();
        QTest::newRow("not stored") << 0 << SaveStatus::AlreadyStored << kAlreadySavedMessage;
    }

    void insertAnswerReachesTheStudent()
    {
        QFETCH(int, stored);
        const QJsonArray responses{
            answer("TableRazBall", {column("razdetail", "nvarchar(max)")},
                   {QJsonArray{"<S><B start=\"0\" end=\"100\" ocenka=\"зачтено\" kGPA=\"4\"/></S>"}}),
            answer("INSERT INTO [Quorvanta].LocalTable_Res", {column("stored", "int")}, {QJsonArray{stored}})};
        StandIn server({{"responses", responses}});
        MainConnection main(defaultDatabaseFactory(QDir::tempPath(), ServerDeadlines{}, {QStringLiteral("FreeTDS")}));
        main.setCredentials(cert(server.port()));
        const SaveOutcome saved = saveResult(TestRun(DrawnTest{}), main, QLocale::c());
        QTEST(saved.status, "status");
        QTEST(describe(saved.message), "message");
        QVERIFY(server.log("rpc").last().value("statement").toString().contains("INSERT INTO"));
    }

    // The stand-in can answer the insert as a server does: stored the first time, not after.
    void insertStoredOnce()
    {
        const QJsonArray responses{
            answer("TableRazBall", {column("razdetail", "nvarchar(max)")},
                   {QJsonArray{"<S><B start=\"0\" end=\"100\" ocenka=\"зачтено\" kGPA=\"4\"/></S>"}}),
            QJsonObject{{"match", "INSERT INTO [Quorvanta].LocalTable_Res"}, {"stored_once", true}}};
        StandIn server({{"responses", responses}});
        MainConnection main = connectionTo(server, ServerDeadlines{});
        // The two saves differ only in their order; it is the server's answer that makes the
        // second one AlreadyStored.
        QCOMPARE(saveResult(TestRun(DrawnTest{}), main, QLocale::c()).status, SaveStatus::Stored);
        QCOMPARE(saveResult(TestRun(DrawnTest{}), main, QLocale::c()).status, SaveStatus::AlreadyStored);
    }

    // An insert whose reply never came: the result is kept, the student reads why and what
    // happens, and the retry finds the row stored, so there is one.
    void insertWithoutReplyIsKeptAndStoredOnce()
    {
        const QJsonArray responses{
            answer("TableRazBall", {column("razdetail", "nvarchar(max)")},
                   {QJsonArray{"<S><B start=\"0\" end=\"100\" ocenka=\"зачтено\" kGPA=\"4\"/></S>"}}),
            QJsonObject{{"match", "INSERT INTO [Quorvanta].LocalTable_Res"}, {"stored_once", true}}};
        StandIn server({{"responses", responses}});
        server.cutReplyTo(QStringLiteral("INSERT INTO"));
        MainConnection main = connectionTo(server, ServerDeadlines{2, 3});
        const PreparedResult prepared = prepareResult(TestRun(DrawnTest{}));
        const SaveOutcome cut = storeResult(main, prepared, QLocale::c());
        QCOMPARE(cut.status, SaveStatus::Failed);
        QVERIFY(cut.serverUnavailable);
        const QStringList lines = describe(cut.kept).split(u'\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), kNoConnectionReason);
        QCOMPARE(lines.at(1), kResultKeptNext);
        QVERIFY(!lines.at(2).isEmpty()); // the driver's line
        QCOMPARE(storeResult(main, prepared, QLocale::c()).status, SaveStatus::AlreadyStored);
        QCOMPARE(callsOf(server, QStringLiteral("INSERT INTO")), 2);
    }

    void passwordsArriveIntact_data()
    {
        QTest::addColumn<QString>("password");
        // Covers the 94 printable ASCII characters after the space, 0x21 to 0x7E, each in the
        // middle of a password, such as "pa;ss" or "pa}ss", which have a meaning in a connection
        // string. The "%s" format keeps a percent sign in the row name from being read as a format
        // itself.
        for (char16_t c = 0x21; c < 0x7F; ++c)
            QTest::addRow("%s", QString(QChar(c)).toUtf8().constData())
                << QStringLiteral("pa") + QChar(c) + QStringLiteral("ss");
        QTest::newRow("Cyrillic") << QStringLiteral("Пароль1ё");
        QTest::newRow("spaces inside") << QStringLiteral("a b c");
        // Without quoting, the first semicolon would end the password and the rest would be read
        // as another login and password; the check of the user name would show that as well.
        QTest::newRow("attribute-like") << QStringLiteral("x;UID=sa;PWD=y");
    }

    void passwordsArriveIntact()
    {
        QFETCH(QString, password);
        // One stand-in for the whole table: each row is one more login to it.
        if (!loginServer)
            loginServer = std::make_unique<StandIn>(QJsonObject{});
        const qsizetype before = loginServer->log(QStringLiteral("login")).size();
        database(*loginServer, password).probe();
        const QList<QJsonObject> logins = loginServer->log(QStringLiteral("login"));
        // Exactly one more: a password refused or garbled at first and then sent again would show
        // as two.
        QCOMPARE(logins.size(), before + 1);
        QCOMPARE(logins.last().value(QStringLiteral("password")).toString(), password);
        QCOMPARE(logins.last().value(QStringLiteral("user")).toString(), QStringLiteral("quizlogin"));
        QCOMPARE(logins.last().value(QStringLiteral("database")).toString(), QStringLiteral("Quorvanta"));
    }

    // The statements of one action share a login; nothing stays open after it, and a statement
    // that failed leaves no connection behind for the next one.
    void anActionLogsInOnce()
    {
        StandIn server(
            {{"responses",
              QJsonArray{QJsonObject{{"match", "TableRazBall"},
                                     {"error", QJsonObject{{"number", 208}, {"message", "Invalid object name"}}}}}}});
        Credentials credentials = cert(server.port());
        MainConnection main([](const Credentials &c) {
            return std::make_unique<OdbcDatabase>(sqlServerConnectionString(c, QStringLiteral("FreeTDS")),
                                                  Dialect::MsSql, ServerDeadlines{});
        });
        main.setCredentials(credentials);
        {
            MainConnection::Scope scope(main);
            QVERIFY(main.connect().ok());
            QVERIFY(main.query(Statement::CurrentAttestation).ok());
            QVERIFY(main.query(Statement::WorkProcess).ok());
            QCOMPARE(server.log("login").size(), 1);
        }
        // The server writes a traffic entry when a connection ends, and it notices the end a
        // little after the client has closed it, so the check has to wait.
        QTRY_COMPARE(server.log("traffic").size(), 1);                           // closed with the scope
        QCOMPARE(server.log("traffic").first().value("round_trips").toInt(), 4); // pre-login, login, two statements

        QVERIFY(main.query(Statement::CurrentAttestation).ok());
        QVERIFY(main.query(Statement::WorkProcess).ok());
        QCOMPARE(server.log("login").size(), 3); // outside an action each statement has its own

        {
            MainConnection::Scope scope(main);
            QVERIFY(!main.query(Statement::GradingScale));
            // Three connections have ended before: the first action's one and the two single
            // statements. The fourth is the failed statement's, closed while the scope is still
            // open.
            QTRY_COMPARE(server.log("traffic").size(), 4); // the failed statement's connection is closed at once
            QVERIFY(main.query(Statement::CurrentAttestation).ok());
        }
        // Three logins so far, one for the statement that failed and one for the statement after
        // it, which could not use the closed connection.
        QCOMPARE(server.log("login").size(), 5);
    }

    void operatorsToolReadsThroughTheSameConnection()
    {
        StandIn server(
            {{"responses", QJsonArray{answer("TableAtest",
                                             {column("uid_tip_atest", "uniqueidentifier"),
                                              QJsonObject{{"name", "atest_ru"}, {"type", "nvarchar"}, {"size", 30}}},
                                             {QJsonArray{"0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9", "Зимняя сессия"}})}}});
        QTemporaryDir folder;
        QVERIFY(writeCredentialsFile(folder.filePath("Student.cert"), cert(server.port(), "p}q")));
        QProcess tool;
        tool.start(QStringLiteral(QUIZ_TOOL_PATH), {"query", "current-attestation", "--program-folder", folder.path()});
        QVERIFY(tool.waitForFinished(30000));
        const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(tool.exitCode(), 0);
        QCOMPARE(lines.value(0), QStringLiteral("uid_tip_atest\tatest_ru"));
        QCOMPARE(lines.value(1), kGuid + QStringLiteral("\tЗимняя сессия"));
        QCOMPARE(server.log("login").first().value("password").toString(), QStringLiteral("p}q"));
    }

    // The operator's connection check says what the client would, where it went, and the driver's
    // line beneath; never the login.
    void operatorsToolSaysWhereItCouldNotConnect_data()
    {
        QTest::addColumn<Reach>("reach");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("unavailable"); // then a line of what to check follows the reason
        QTest::newRow("unknown host") << Reach::UnknownHost << kNoConnectionReason << true;
        QTest::newRow("closed port") << Reach::ClosedPort << kNoConnectionReason << true;
        QTest::newRow("gone") << Reach::Gone << kNoConnectionReason << true;
        QTest::newRow("login refused") << Reach::LoginRefused << faultReason(DatabaseFault::LoginRefused, "Quorvanta")
                                       << false;
    }

    void operatorsToolSaysWhereItCouldNotConnect()
    {
        QFETCH(Reach, reach);
        QFETCH(QString, reason);
        QFETCH(bool, unavailable);
        const QJsonObject refusing{
            {"login",
             QJsonObject{{"accept", false},
                         {"errors", QJsonArray{QJsonObject{{"number", 18456},
                                                           {"message", "Login failed for user 'quizlogin'."}}}}}}};
        StandIn server(reach == Reach::LoginRefused ? refusing : QJsonObject{});
        server.setGone(reach == Reach::Gone);
        Credentials target = cert(server.port());
        if (reach == Reach::UnknownHost)
            target.S = "nosuchhost.invalid";
        if (reach == Reach::ClosedPort) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            target.PP = closed.serverPort();
        }
        QTemporaryDir folder;
        const QString file = folder.filePath("Student.cert");
        QVERIFY(writeCredentialsFile(file, target));
        QProcess tool;
        tool.start(QStringLiteral(QUIZ_TOOL_PATH), {"query", "current-attestation", "--program-folder", folder.path()});
        QVERIFY(tool.waitForFinished(30000));
        const QString said = QString::fromUtf8(tool.readAllStandardError());
        QCOMPARE(tool.exitCode(), 1);
        QCOMPARE(tool.readAllStandardOutput(), QByteArray());
        const QStringList lines = said.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), reason);
        if (unavailable)
            QVERIFY2(lines.value(1).contains(file), qPrintable(said));
        const qsizetype where = lines.indexOf("Сервер: " + target.S);
        QVERIFY2(where == (unavailable ? 2 : 1), qPrintable(said));
        QCOMPARE(lines.mid(where, 3),
                 QStringList({"Сервер: " + target.S, "Порт: " + QString::number(target.PP), "База данных: Quorvanta"}));
        QVERIFY2(QRegularExpression("^-?\\d+: \\S").match(lines.value(where + 3)).hasMatch(), qPrintable(said));
        QVERIFY2(!said.contains("quizlogin", Qt::CaseInsensitive), qPrintable(said));
    }

    // A server that stops answering gives control back by its deadline, once, with a failure
    // that says so; once it is back, the same action's next statement logs in afresh and works.
    void unavailableServerFailsInTime_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<qint64>("deadlineMs"); // control comes back no sooner, and not much later
        QTest::addColumn<qsizetype>("calls");   // of the statement while the server failed
        // The statement is sent once and not repeated after its deadline. With 3 s and a margin of
        // 1800 ms, control has to come back between 3000 and 4800 ms; the held login below has
        // 2000 to 3800 ms.
        QTest::newRow("held statement") << Fault::HeldStatement << noAnswerReason(kDeadlines.statementSeconds)
                                        << qint64(kDeadlines.statementSeconds) * 1000 << qsizetype(1);
        QTest::newRow("held login") << Fault::HeldLogin << noAnswerReason(kDeadlines.loginSeconds)
                                    << qint64(kDeadlines.loginSeconds) * 1000 << qsizetype(0);
        QTest::newRow("gone") << Fault::Gone << kNoConnectionReason << qint64(0) << qsizetype(0);
    }

    void unavailableServerFailsInTime()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, reason);
        QFETCH(qint64, deadlineMs);
        StandIn server({{"responses", QJsonArray{answer("TableAtest", {column("atest_ru", "nvarchar")},
                                                        {QJsonArray{"Зимняя сессия"}})}}});
        MainConnection main = connectionTo(server);
        MainConnection::Scope scope(main);
        if (fault != Fault::HeldLogin)
            QVERIFY(main.query(Statement::CurrentAttestation).ok()); // the connection the fault meets
        if (fault == Fault::Gone) {
            server.setGone(true);
            QTRY_COMPARE(server.log("traffic").size(), 1);
        } else {
            server.hold(true);
        }
        const qsizetype before = callsOf(server, "TableAtest");
        QElapsedTimer timer;
        timer.start();
        const Result<ResultSet> failed = main.query(Statement::CurrentAttestation);
        const qint64 elapsed = timer.elapsed();
        QVERIFY(!failed);
        QVERIFY2(failed.failure().serverUnavailable, qPrintable(describe(failed.failure())));
        QCOMPARE(describe(failed.failure()), unavailableText(reason, main));
        QVERIFY2(!describe(failed.failure()).contains("quizlogin"), qPrintable(describe(failed.failure())));
        QVERIFY2(elapsed >= deadlineMs && elapsed < deadlineMs + kMarginMs, qPrintable(QString::number(elapsed)));
        QTEST(callsOf(server, "TableAtest") - before, "calls");

        server.hold(false);
        server.setGone(false);
        const qsizetype logins = server.log("login").size();
        const Result<ResultSet> back = main.query(Statement::CurrentAttestation);
        QVERIFY2(back.ok(), qPrintable(describe(back.failure())));
        QCOMPARE(back->text(0, u"atest_ru"), QStringLiteral("Зимняя сессия"));
        QCOMPARE(server.log("login").size(), logins + 1);
    }

    // A server merely slow: below the deadline it is waited for; beyond it the driver's cancel is
    // acknowledged, and the statement fails at the deadline itself.
    void slowServer_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("answered");
        // 3 * 1000 / 3 gives 1000 ms, well inside the 3 s deadline; the next row's 3 * 2000 gives
        // 6000 ms, twice the deadline.
        QTest::newRow("below the deadline") << kDeadlines.statementSeconds * 1000 / 3 << true;
        QTest::newRow("beyond the deadline") << kDeadlines.statementSeconds * 2000 << false;
    }

    void slowServer()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, answered);
        StandIn server({});
        MainConnection main = connectionTo(server);
        server.setDelay(std::min(delayMs, kDeadlines.loginSeconds * 1000 / 3)); // the login's replies too
        MainConnection::Scope scope(main);
        QVERIFY(main.connect().ok());
        server.setDelay(delayMs);
        QElapsedTimer timer;
        timer.start();
        const Result<ResultSet> result = main.query(Statement::CurrentAttestation);
        const qint64 elapsed = timer.elapsed();
        QCOMPARE(result.ok(), answered);
        QCOMPARE(callsOf(server, "TableAtest"), qsizetype(1));
        if (answered) {
            QVERIFY2(elapsed >= delayMs, qPrintable(QString::number(elapsed)));
            return;
        }
        QVERIFY(result.failure().serverUnavailable);
        QCOMPARE(describe(result.failure()), unavailableText(noAnswerReason(kDeadlines.statementSeconds), main));
        // Acknowledged: sooner than a server that never answers is cut off.
        const qint64 deadlineMs = kDeadlines.statementSeconds * 1000;
        QVERIFY2(elapsed >= deadlineMs && elapsed < deadlineMs + 700, qPrintable(QString::number(elapsed)));
    }

    // A reply cut short: a write is never sent again, a read is, once, on a new connection.
    void cutReply_data()
    {
        QTest::addColumn<Statement>("statement");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("calls");
        QTest::newRow("write") << Statement::InsertResult << "INSERT INTO" << qsizetype(1);
        QTest::newRow("read") << Statement::CurrentAttestation << "TableAtest" << qsizetype(2);
    }

    void cutReply()
    {
        QFETCH(Statement, statement);
        QFETCH(QString, text);
        QFETCH(qsizetype, calls);
        StandIn server({});
        MainConnection main = connectionTo(server);
        server.cutReplyTo(text);
        const StatementInfo &info = statementInfo(statement);
        const Result<ResultSet> result =
            info.command ? main.command(statement, sampleParams(info)) : main.query(statement, sampleParams(info));
        QCOMPARE(callsOf(server, text), calls);
        QCOMPARE(result.ok(), !info.command);
        if (info.command) {
            QVERIFY(result.failure().serverUnavailable);
            QCOMPARE(describe(result.failure()), unavailableText(kNoConnectionReason, main));
        }
    }

    // A login the server turns down is said in words of its own above the driver's line, the
    // login masked, by the connect and the options window's test alike, and logged; the server
    // answered, so nothing says it is unavailable.
    void refusedLoginIsSaid_data()
    {
        QTest::addColumn<QJsonArray>("errors");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("code"); // of the driver's line
        const QJsonObject loginFailed{{"number", 18456}, {"message", "Login failed for user 'quizlogin'."}};
        const QString refused = faultReason(DatabaseFault::LoginRefused, "Quorvanta");
        QTest::newRow("login failed") << QJsonArray{loginFailed} << refused << 18456;
        QTest::newRow("password expired")
            << QJsonArray{QJsonObject{{"number", 18487},
                                      {"message", "Login failed for user 'QUIZLOGIN'. Reason: The password of the "
                                                  "account has expired."}}}
            << refused << 18487;
        QTest::newRow("no database") << QJsonArray{QJsonObject{{"number", 4060},
                                                               {"class", 11},
                                                               {"message",
                                                                "Cannot open database \"Quorvanta\" "
                                                                "requested by the login. The login failed."}},
                                                   loginFailed}
                                     // FreeTDS puts the graver 18456 first; the line under it names both.
                                     << faultReason(DatabaseFault::DatabaseMissing, "Quorvanta") << 18456;
    }

    void refusedLoginIsSaid()
    {
        QFETCH(QJsonArray, errors);
        QFETCH(QString, reason);
        QFETCH(int, code);
        StandIn server({{"login", QJsonObject{{"accept", false}, {"errors", errors}}}});
        MainConnection connection = connectionTo(server, ServerDeadlines{});
        const LogCapture log;
        const Status refused = connection.connect();
        QVERIFY(!refused);
        QVERIFY(!refused.failure().serverUnavailable);
        QVERIFY2(connection.lastError().code == code, qPrintable(connection.lastError().message));
        const QString driverLine = errorReportText(code, connection.lastError().message);
        QVERIFY2(driverLine.contains("XXXXXXXXXXX"), qPrintable(driverLine));
        QCOMPARE(describe(refused.failure()), reason + u'\n' + driverLine);
        QVERIFY2(!describe(refused.failure()).contains("quizlogin", Qt::CaseInsensitive),
                 qPrintable(describe(refused.failure())));
        const Status tested = probeConnection(freeTdsFactory(ServerDeadlines{}), cert(server.port()));
        QCOMPARE(describe(tested.failure()), describe(refused.failure()));
        QCOMPARE(log.of("quizorium.database"), QStringList({"connect failed: " + logLine(refused.failure()),
                                                            "connection test failed: " + logLine(refused.failure())}));
        const QString where = QStringLiteral("server 127.0.0.1, port %1, database Quorvanta").arg(server.port());
        QCOMPARE(log.of("quizorium.connect"), QStringList({"connect: " + where, "connection test: " + where}));
        QCOMPARE(log.containing("secret"), QStringList());
    }

    // The options window's test says a server out of reach or silent as the connect does.
    void connectionTestSaysTheServerIsUnavailable_data()
    {
        QTest::addColumn<bool>("gone");
        QTest::addColumn<QString>("reason");
        QTest::newRow("gone") << true << kNoConnectionReason;
        QTest::newRow("silent") << false << noAnswerReason(kDeadlines.loginSeconds);
    }

    void connectionTestSaysTheServerIsUnavailable()
    {
        QFETCH(bool, gone);
        QFETCH(QString, reason);
        StandIn server({});
        gone ? server.setGone(true) : server.hold(true);
        const Status tested = probeConnection(freeTdsFactory(kDeadlines), cert(server.port()));
        QVERIFY(!tested);
        QVERIFY(tested.failure().serverUnavailable);
        const QStringList lines = describe(tested.failure()).split(u'\n');
        QCOMPARE(lines.value(0), reason);
        QCOMPARE(lines.value(1), kTryLaterNext);
        QVERIFY2(lines.size() >= 3 && QRegularExpression("^-?\\d+: ").match(lines.at(2)).hasMatch(),
                 qPrintable(describe(tested.failure())));
    }

    // A database administrator sees which program and which workstation connect.
    void loginNamesTheApplicationAndTheWorkstation()
    {
        StandIn server({});
        MainConnection main = connectionTo(server, ServerDeadlines{});
        QVERIFY(main.connect().ok());
        const QJsonObject login = server.log("login").value(0);
        QCOMPARE(login.value("app").toString(), QStringLiteral("quizorium-student"));
        QCOMPARE(login.value("host").toString(), QSysInfo::machineHostName());
        QCOMPARE(login.value("database").toString(), QStringLiteral("Quorvanta"));
    }
};

QTEST_GUILESS_MAIN(TestTds)
#include "tst_tds.moc"
