// What the client puts on the wire to SQL Server, and how it reads the answers: unixODBC and
// FreeTDS against the TDS stand-in of tests/support.

// The stand-in's scripts are JSON written inline: plain literals read far better here.
#undef QT_NO_CAST_FROM_ASCII

#include "recording_messenger.h"

#include "data/connection.h"
#include "data/connection_string.h"
#include "data/credentials_file.h"
#include "data/odbc_database.h"
#include "data/statement_catalogue.h"
#include "results/result_saving.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kGuid = QStringLiteral("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");

// The stand-in, started with a script and stopped when this goes.
class StandIn
{
public:
    explicit StandIn(const QJsonObject &script)
    {
        QFile file(dir_.filePath(QStringLiteral("script.json")));
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QJsonDocument(script).toJson());
        file.close();
        process_.start(QStringLiteral("python3"), {QStringLiteral(QUIZ_TDS_STANDIN), QStringLiteral("--script"),
                                                   file.fileName(), QStringLiteral("--log"), logPath()});
        if (process_.waitForReadyRead(10000))
            port_ = quint16(process_.readLine().trimmed().toUInt());
    }
    ~StandIn()
    {
        process_.kill();
        process_.waitForFinished();
    }
    quint16 port() const { return port_; }
    QString logPath() const { return dir_.filePath(QStringLiteral("log.jsonl")); }
    // The last statement the server received, as an RPC or a batch.
    QJsonObject lastCall() const
    {
        QJsonObject last;
        for (const QJsonObject &entry : log({}))
            if (entry.value(QStringLiteral("kind")).toString() == u"rpc" ||
                entry.value(QStringLiteral("kind")).toString() == u"batch")
                last = entry;
        return last;
    }
    // Entries of one kind; every entry for an empty kind.
    QList<QJsonObject> log(const QString &kind) const
    {
        QList<QJsonObject> out;
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            if (!entry.isEmpty() && (kind.isEmpty() || entry.value(QStringLiteral("kind")).toString() == kind))
                out << entry;
        }
        return out;
    }

private:
    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
};

Credentials cert(quint16 port, const QString &password = QStringLiteral("secret"))
{
    return {QStringLiteral("127.0.0.1"), port, QStringLiteral("quizlogin"), password, QStringLiteral("Quorvanta"), 0};
}

OdbcDatabase database(const StandIn &server, const QString &password = QStringLiteral("secret"))
{
    return OdbcDatabase(sqlServerConnectionString(cert(server.port(), password), QStringLiteral("FreeTDS")),
                        Dialect::MsSql, 5);
}

QJsonObject column(const char *name, const char *type)
{
    return {{"name", name}, {"type", type}};
}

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
            p.set(d.name, d.guid ? kGuid : QStringLiteral("Иванов"));
            break;
        }
    }
    return p;
}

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
                if (p.value(QStringLiteral("type")).toString() == u"nvarchar")
                    QCOMPARE(p.value(QStringLiteral("size")).toInt(), 8000); // NVARCHAR(4000), whatever the length
            }
            // Every text value arrives as it was given.
            const QJsonArray sent = call.value(QStringLiteral("params")).toArray();
            QStringList values;
            for (const QJsonValue &v : sent)
                values << v.toObject().value(QStringLiteral("value")).toVariant().toString();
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
        MainConnection main(defaultDatabaseFactory(QDir::tempPath(), 5));
        main.setCredentials(cert(server.port()));
        const SaveOutcome saved = saveResult(TestRun(DrawnTest{}), main, QLocale::c());
        QTEST(saved.status, "status");
        QTEST(saved.message, "message");
        QVERIFY(server.log("rpc").last().value("statement").toString().contains("INSERT INTO"));
    }

    void passwordsArriveIntact_data()
    {
        QTest::addColumn<QString>("password");
        for (char16_t c = 0x21; c < 0x7F; ++c)
            QTest::addRow("%s", QString(QChar(c)).toUtf8().constData())
                << QStringLiteral("pa") + QChar(c) + QStringLiteral("ss");
        QTest::newRow("Cyrillic") << QStringLiteral("Пароль1ё");
        QTest::newRow("spaces inside") << QStringLiteral("a b c");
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
                                                  Dialect::MsSql, 5);
        });
        main.setCredentials(credentials);
        {
            MainConnection::Scope scope(main);
            QVERIFY(main.connect().ok());
            QVERIFY(main.query(Statement::CurrentAttestation).ok());
            QVERIFY(main.query(Statement::WorkProcess).ok());
            QCOMPARE(server.log("login").size(), 1);
        }
        QTRY_COMPARE(server.log("traffic").size(), 1);                           // closed with the scope
        QCOMPARE(server.log("traffic").first().value("round_trips").toInt(), 4); // pre-login, login, two statements

        QVERIFY(main.query(Statement::CurrentAttestation).ok());
        QVERIFY(main.query(Statement::WorkProcess).ok());
        QCOMPARE(server.log("login").size(), 3); // outside an action each statement has its own

        {
            MainConnection::Scope scope(main);
            QVERIFY(!main.query(Statement::GradingScale));
            QTRY_COMPARE(server.log("traffic").size(), 4); // the failed statement's connection is closed at once
            QVERIFY(main.query(Statement::CurrentAttestation).ok());
        }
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
        QCOMPARE(writeCredentialsFile(folder.filePath("Student.cert"), cert(server.port(), "p}q")), QString());
        QProcess tool;
        tool.start(QStringLiteral(QUIZ_TOOL_PATH), {"query", "current-attestation", "--program-folder", folder.path()});
        QVERIFY(tool.waitForFinished(30000));
        const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(tool.exitCode(), 0);
        QCOMPARE(lines.value(0), QStringLiteral("uid_tip_atest\tatest_ru"));
        QCOMPARE(lines.value(1), kGuid + QStringLiteral("\tЗимняя сессия"));
        QCOMPARE(server.log("login").first().value("password").toString(), QStringLiteral("p}q"));
    }

    void refusedLoginIsReportedWithTheLoginMasked()
    {
        StandIn server(
            {{"login",
              QJsonObject{{"accept", false}, {"number", 18456}, {"message", "Login failed for user 'quizlogin'."}}}});
        Credentials credentials = cert(server.port());
        MainConnection connection(defaultDatabaseFactory(QDir::tempPath(), 5));
        connection.setCredentials(credentials);
        const Result<ResultSet> refused = connection.query(Statement::CurrentAttestation);
        QVERIFY(!refused);
        QVERIFY2(refused.error().contains(QStringLiteral("XXXXXXXXXXX")), qPrintable(refused.error()));
        QVERIFY2(!refused.error().contains(QStringLiteral("quizlogin")), qPrintable(refused.error()));
        QVERIFY(connection.lastError().code != 0);
    }

    void refusedLoginIsAnError()
    {
        StandIn server(
            {{"login",
              QJsonObject{{"accept", false}, {"number", 18456}, {"message", "Login failed for user 'quizlogin'."}}}});
        try {
            database(server).probe();
            QFAIL("no error");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message.contains(QStringLiteral("Login failed")), qPrintable(e.message));
        }
    }
};

QTEST_GUILESS_MAIN(TestTds)
#include "tst_tds.moc"
