// One student's whole road over the wire to SQL Server: connect, sign in, the chooser, the
// start, 30 question views (each read for a moment, as a student does) and the save. The road
// is taken first on the embedded database to learn every answer, then through unixODBC and
// FreeTDS against the TDS stand-in serving those answers. Prints, as JSON, what the stand-in
// counted: connections, round trips, bytes each way, and the statements sent.

// The stand-in's script is JSON built inline: plain literals read far better here.
#undef QT_NO_CAST_FROM_ASCII

#include "client_fixture.h"
#include "probe_bank.h"

#include "app/main_window.h"
#include "app/startup.h"
#include "app/test_tab.h"
#include "data/credentials_file.h"
#include "data/sql_text.h"
#include "session/session_controller.h"
#include "ui/grid_view.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kQuestions = 30;

struct Call
{
    Statement statement;
    Params params;
    ResultSet result;
};

// The embedded database, every statement and its answer kept.
class RecordingDatabase : public Database
{
public:
    RecordingDatabase(const QString &path, std::vector<Call> &calls) : inner_(path), calls_(calls) {}
    Dialect dialect() const override { return inner_.dialect(); }
    ResultSet run(Statement statement, const Params &params) override
    {
        ResultSet result = inner_.run(statement, params);
        calls_.push_back({statement, params, result});
        return result;
    }
    void read(Statement statement, const Params &params, RowReader &reader) override
    {
        readRows(run(statement, params), reader);
    }
    void probe() override { inner_.probe(); }
    void runScript(const QString &sql) override { inner_.runScript(sql); }

private:
    SqliteDatabase inner_;
    std::vector<Call> &calls_;
};

// Sign-in, start, every question viewed, the save. False with a reason on stderr when the road broke.
bool takeTheRoad(ClientFixture &client)
{
    MainWindow &w = client.window;
    w.resize(1200, 900);
    w.show();
    QApplication::processEvents();
    client.signIn({QStringLiteral("1234567"), QStringLiteral("Иванов")});
    if (!client.signIn().isSignedIn()) {
        std::fprintf(stderr, "the student was not signed in: %s\n", qPrintable(client.recorded.shown.join(u'|')));
        return false;
    }
    client.startDiscipline(0);
    if (!w.session()->testRunning() || client.test().count() != kQuestions) {
        std::fprintf(stderr, "the test did not start: %s\n", qPrintable(client.recorded.shown.join(u'|')));
        return false;
    }
    GridView *grid = w.testTab()->questionGrid;
    for (int r = 0; r < kQuestions; ++r) {
        grid->setCurrentIndex(grid->model()->index(r, QuestionListModel::AnswerColumn));
        QTest::qWait(150); // reading: the neighbours are made ready meanwhile
    }
    client.recorded.answers.push_back(true); // "Завершить тест?"
    w.testTab()->finishButton->click();
    if (w.session()->testRunning()) {
        std::fprintf(stderr, "the test was not saved: %s\n", qPrintable(client.recorded.shown.join(u'|')));
        return false;
    }
    return true;
}

// The stand-in's type of a column, from the values the embedded database gave.
QString wireType(const ResultSet &rows, int column)
{
    QString type = QStringLiteral("nvarchar");
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QVariant v = rows.value(r, column);
        switch (v.typeId()) {
        case QMetaType::QByteArray:
            return QStringLiteral("varbinary(max)");
        case QMetaType::QDateTime:
            return QStringLiteral("datetime");
        case QMetaType::Double:
            return QStringLiteral("float");
        case QMetaType::LongLong:
            return QStringLiteral("int");
        case QMetaType::QString:
            if (rows.columns().at(column).startsWith(u"uid_", Qt::CaseInsensitive) && isGuidText(v.toString()))
                type = QStringLiteral("uniqueidentifier");
            else if (v.toString().size() > 4000)
                return QStringLiteral("nvarchar(max)");
            else if (type == u"uniqueidentifier")
                return QStringLiteral("nvarchar");
            break;
        default:
            break;
        }
    }
    return type;
}

QJsonValue wireValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return QJsonValue::Null;
    case QMetaType::QByteArray:
        return QJsonObject{{"hex", QString::fromLatin1(v.toByteArray().toHex())}};
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::LongLong:
        return v.toLongLong();
    default:
        return v.toString();
    }
}

QJsonObject wireResult(const ResultSet &rows)
{
    QJsonArray columns;
    for (int c = 0; c < rows.columns().size(); ++c) {
        QJsonObject column{{"name", rows.columns().at(c)}, {"type", wireType(rows, c)}};
        if (column.value("type").toString() == u"nvarchar")
            column.insert("size", 4000);
        columns << column;
    }
    QJsonArray values;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QJsonArray row;
        for (int c = 0; c < rows.columns().size(); ++c)
            row << wireValue(rows.value(r, c));
        values << row;
    }
    return {{"columns", columns}, {"rows", values}};
}

// A statement as the driver sends it: its parameters as @P1, @P2... in order.
struct WireText
{
    QString text;
    QStringList parameters;
};

WireText wireText(Statement statement)
{
    const PositionalSql positional = toPositional(statementText(statement, Dialect::MsSql));
    WireText wire{{}, positional.parameters};
    int n = 0;
    for (const QChar c : positional.text)
        wire.text += c == u'?' ? QStringLiteral("@P%1").arg(++n) : QString(c);
    return wire;
}

const ParamDef *paramDef(const StatementInfo &info, const QString &name)
{
    for (const ParamDef &d : info.params)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

// The stand-in's script: each statement answered as the embedded database answered it, told
// apart by its text parameters where the same statement had different answers.
QJsonObject scriptOf(const std::vector<Call> &calls)
{
    QJsonArray responses;
    for (const Call &call : calls) {
        const StatementInfo &info = statementInfo(call.statement);
        const WireText wire = wireText(call.statement);
        QJsonObject params;
        for (qsizetype k = 0; k < wire.parameters.size(); ++k)
            if (const ParamDef *d = paramDef(info, wire.parameters.at(k)); d && d->type == ParamType::Text)
                params.insert(QStringLiteral("@P%1").arg(k + 1), call.params.value(d->name).toString());
        QJsonArray results;
        if (!call.result.columns().isEmpty())
            results << wireResult(call.result);
        if (!info.errorFlag.isEmpty()) // such a batch tells its status in a row of its own
            results << QJsonObject{{"columns", QJsonArray{QJsonObject{{"name", info.errorFlag}, {"type", "int"}}}},
                                   {"rows", QJsonArray{QJsonArray{0}}}};
        responses << QJsonObject{
            {"match", wire.text}, {"params", params}, {"results", results}, {"rowcount", call.result.rowCount()}};
    }
    return {{"responses", responses}};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FixtureDb f;
    addTodaysDemoBank(f, kQuestions);
    f.insert(
        "TableRazBall",
        {{"uid_razball", guid(81)},
         {"defaultraz", 1},
         {"razdetail", QStringLiteral("<S><B start=\"0\" end=\"100\" ocenka=\"удовлетворительно\" kGPA=\"2\"/></S>")}});

    std::vector<Call> calls;
    {
        ClientFixture learning(f.folder(), buildFileVersion(), false, [&](const Credentials &) {
            return std::make_unique<RecordingDatabase>(f.path(), calls);
        });
        if (!takeTheRoad(learning))
            return 1;
    }

    QFile script(f.folder() + QStringLiteral("wire-script.json"));
    if (!script.open(QIODevice::WriteOnly))
        return 1;
    script.write(QJsonDocument(scriptOf(calls)).toJson(QJsonDocument::Compact));
    script.close();
    const QString log = f.folder() + QStringLiteral("wire-log.jsonl");
    QProcess standIn;
    standIn.start(QStringLiteral("python3"), {QStringLiteral(QUIZ_TDS_STANDIN), QStringLiteral("--script"),
                                              script.fileName(), QStringLiteral("--log"), log});
    if (!standIn.waitForReadyRead(10000)) {
        std::fprintf(stderr, "the TDS stand-in did not start\n");
        return 1;
    }
    const quint16 port = quint16(standIn.readLine().trimmed().toUInt());
    const Credentials server{QStringLiteral("127.0.0.1"), port, QStringLiteral("quizlogin"), QStringLiteral("secret"),
                             QStringLiteral("Quorvanta"), 0};
    if (!writeCredentialsFile(f.folder() + QStringLiteral("Student.cert"), server).isEmpty())
        return 1;
    bool saved = false;
    {
        ClientFixture wire(f.folder(), buildFileVersion());
        saved = takeTheRoad(wire);
    }
    QTest::qWait(300); // the last connections' traffic reaches the log
    standIn.kill();
    standIn.waitForFinished();
    if (!saved)
        return 1;

    QFile entries(log);
    if (!entries.open(QIODevice::ReadOnly))
        return 1;
    qint64 connections = 0, roundTrips = 0, bytesIn = 0, bytesOut = 0;
    QMap<QString, int> statements;
    for (const QByteArray &line : entries.readAll().split('\n')) {
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        const QString kind = entry.value("kind").toString();
        if (kind == u"standin-error") {
            std::fprintf(stderr, "the stand-in did not understand a request: %s\n", line.constData());
            return 1;
        }
        if (kind == u"traffic") {
            ++connections;
            roundTrips += entry.value("round_trips").toInteger();
            bytesIn += entry.value("bytes_in").toInteger();
            bytesOut += entry.value("bytes_out").toInteger();
        } else if (kind == u"rpc" || kind == u"batch") {
            QString name = QStringLiteral("other");
            const QString text = entry.value(kind == u"rpc" ? "statement" : "text").toString();
            for (int s = 0; s <= int(Statement::DisciplineBanks); ++s)
                if (text == wireText(Statement(s)).text)
                    name = statementInfo(Statement(s)).name;
            ++statements[name];
        }
    }
    QJsonObject counts;
    for (auto it = statements.cbegin(); it != statements.cend(); ++it)
        counts.insert(it.key(), it.value());
    const QJsonObject out{{"views", kQuestions},        {"connections", connections},    {"round_trips", roundTrips},
                          {"bytes_to_server", bytesIn}, {"bytes_from_server", bytesOut}, {"statements", counts}};
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}
