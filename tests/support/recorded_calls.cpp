// The stand-in's script is JSON built inline: plain literals read far better here.
#undef QT_NO_CAST_FROM_ASCII

#include "recorded_calls.h"

#include "data/sql_text.h"
#include "data/sqlite_database.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

namespace {

// The embedded database, every statement and its answer kept.
class RecordingDatabase : public Database
{
public:
    RecordingDatabase(const QString &path, std::vector<RecordedCall> &calls) : inner_(path), calls_(calls) {}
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
    std::vector<RecordedCall> &calls_;
};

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

// The statement's parameters in the order the driver sends them.
QStringList wireParameters(Statement statement)
{
    return toPositional(statementText(statement, Dialect::MsSql)).parameters;
}

} // namespace

DatabaseFactory recordingFactory(const FixtureDb &f, std::vector<RecordedCall> &calls)
{
    return [path = f.path(), &calls](const Credentials &) { return std::make_unique<RecordingDatabase>(path, calls); };
}

QString wireText(Statement statement)
{
    const PositionalSql positional = toPositional(statementText(statement, Dialect::MsSql));
    QString text;
    int n = 0;
    for (const QChar c : positional.text)
        text += c == u'?' ? QStringLiteral("@P%1").arg(++n) : QString(c);
    return text;
}

QString statementNameOf(const QJsonObject &entry)
{
    const QString text = entry.value(entry.value("kind").toString() == u"rpc" ? "statement" : "text").toString();
    for (const StatementInfo &info : statementCatalogue())
        if (text == wireText(info.id))
            return info.name;
    return QStringLiteral("other");
}

namespace {

// The history's columns that a result's insert writes, each from its parameter on the wire: the
// stored result is listed as the server would list it.
QJsonObject storedRows()
{
    const QStringList sent = wireParameters(Statement::InsertResult);
    const std::pair<const char *, const char *> columns[] = {
        {"kv", "int"},           {"kp", "float"},         {"sb", "int"},
        {"nb", "float"},         {"procentv", "float"},   {"procentb", "float"},
        {"ocenkav", "nvarchar"}, {"ocenkab", "nvarchar"}, {"detailres", "varbinary(max)"}};
    const auto paramOf = [](QLatin1StringView column) {
        if (column == QLatin1StringView("procentv"))
            return QStringLiteral("procentvop");
        if (column == QLatin1StringView("procentb"))
            return QStringLiteral("procentball");
        if (column == QLatin1StringView("detailres"))
            return QStringLiteral("oDetailres");
        return QString(column);
    };
    QJsonObject out;
    for (const auto &[column, type] : columns) {
        const QString param = paramOf(QLatin1StringView(column));
        const auto k = std::find_if(sent.begin(), sent.end(),
                                    [&](const QString &p) { return p.compare(param, Qt::CaseInsensitive) == 0; }) -
                       sent.begin();
        out.insert(QLatin1StringView(column),
                   QJsonObject{{"param", QStringLiteral("@P%1").arg(k + 1)}, {"type", QLatin1StringView(type)}});
    }
    return out;
}

} // namespace

QJsonObject standInScript(const std::vector<RecordedCall> &calls)
{
    QJsonArray responses;
    for (const RecordedCall &call : calls) {
        const StatementInfo &info = statementInfo(call.statement);
        const QString text = wireText(call.statement);
        if (call.statement == Statement::InsertResult) {
            responses << QJsonObject{{"match", text}, {"stored_once", true}};
            continue;
        }
        const QStringList parameters = wireParameters(call.statement);
        QJsonObject params;
        for (qsizetype k = 0; k < parameters.size(); ++k)
            if (const ParamDef *d = paramDef(info.params, parameters.at(k)); d && d->type == ParamType::Text)
                params.insert(QStringLiteral("@P%1").arg(k + 1), call.params.value(d->name).toString());
        QJsonArray results;
        if (!call.result.columns().isEmpty())
            results << wireResult(call.result);
        if (!info.errorFlag.isEmpty()) // such a batch tells its status in a row of its own
            results << QJsonObject{{"columns", QJsonArray{QJsonObject{{"name", info.errorFlag}, {"type", "int"}}}},
                                   {"rows", QJsonArray{QJsonArray{0}}}};
        QJsonObject response{
            {"match", text}, {"params", params}, {"results", results}, {"rowcount", call.result.rowCount()}};
        if (call.statement == Statement::ResultsHistory)
            response.insert("stored_rows", storedRows());
        responses << response;
    }
    return {{"responses", responses}};
}
