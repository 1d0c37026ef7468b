#include "query_command.h"

#include "command_line.h"
#include "data/connection.h"
#include "data/error_report.h"
#include "tool_connection.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>

namespace {

const char kUsage[] = R"(usage: quizorium-tool query NAME [--param name=value ...] [--program-folder DIR]
       quizorium-tool query --list
Runs one reading statement of the client's catalogue through the connection the client would
use (Student.cert of the program folder; default: the tool's own folder) and prints a header
line and the rows as tab-separated text, then each output parameter as @name=value.
Each --param is bound with the type the catalogue gives it (text, integer, number, or a
Boolean given as 0/1/true/false). The results insert is refused. --list prints every
statement name with what it reads.
Statements:)";

int usageError(const QString &message)
{
    return usageErrorOf("query", message);
}

QString usage()
{
    QString text = QString::fromLatin1(kUsage);
    for (const auto &info : statementCatalogue()) {
        QStringList params;
        for (const auto &p : info.params)
            params << (p.output ? QStringLiteral("@") : QString()) + p.name;
        if (!info.errorFlag.isEmpty())
            params << u'@' + info.errorFlag;
        text += QStringLiteral("\n  %1%2").arg(info.name, params.isEmpty() ? QString() : u' ' + params.join(u' '));
    }
    return text;
}

std::optional<QVariant> convert(const QString &text, ParamType type)
{
    bool ok = true;
    switch (type) {
    case ParamType::Integer: {
        const int v = text.toInt(&ok);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case ParamType::Float: {
        const double v = text.toDouble(&ok);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case ParamType::Boolean: {
        const QString t = text.toLower();
        if (t == u"1" || t == u"true")
            return QVariant(true);
        if (t == u"0" || t == u"false")
            return QVariant(false);
        return std::nullopt;
    }
    case ParamType::Blob:
        return QVariant(text.toUtf8());
    case ParamType::Text:
        break;
    }
    return QVariant(text);
}

QString field(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return QString::number(v.toByteArray().size());
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    default:
        break;
    }
    return escapedField(v.toString());
}

// One line a statement: its name, a tab and what it reads.
QString statementList()
{
    QStringList lines;
    for (const auto &info : statementCatalogue())
        lines << info.name + u'\t' + info.description;
    return lines.join(u'\n');
}

} // namespace

int runQueryCommand(const QStringList &args, const QString &defaultProgramFolder)
{
    if (args == QStringList{QStringLiteral("--list")}) {
        printOut(statementList());
        return 0;
    }
    ParsedArgs a;
    if (const auto error = parseArgs(args, {QStringLiteral("param"), QStringLiteral("program-folder")}, a))
        return usageError(*error);
    if (a.help) {
        printOut(usage());
        return 0;
    }
    if (a.positional.size() != 1)
        return usageError(QStringLiteral("name exactly one statement"));
    const auto statement = statementByName(a.positional.first());
    if (!statement)
        return usageError(QStringLiteral("unknown statement %1").arg(a.positional.first()));
    const StatementInfo &info = statementInfo(*statement);
    if (info.command)
        return usageError(QStringLiteral("%1 writes results; this tool only reads").arg(info.name));

    Params params;
    for (auto [it, end] = a.options.equal_range(QStringLiteral("param")); it != end; ++it) {
        const qsizetype eq = it->second.indexOf(u'=');
        const QString name = it->second.left(eq);
        const auto def = std::find_if(info.params.begin(), info.params.end(), [&](const ParamDef &d) {
            return !d.output && name.compare(d.name, Qt::CaseInsensitive) == 0;
        });
        if (eq < 0 || def == info.params.end())
            return usageError(QStringLiteral("%1 has no parameter %2").arg(info.name, name));
        const auto value = convert(it->second.mid(eq + 1), def->type);
        if (!value)
            return usageError(QStringLiteral("bad value for %1: %2").arg(def->name, it->second.mid(eq + 1)));
        params.set(def->name, *value);
    }

    const QString folder =
        QDir(a.option(QStringLiteral("program-folder")).value_or(defaultProgramFolder)).absolutePath() + u'/';
    ToolConnection::PrintingMessenger messenger;
    const std::optional<Credentials> cert = loadCredentials(folder, messenger);
    if (!cert)
        return kExitFailed;
    try {
        const ResultSet result = defaultDatabaseFactory(folder, ServerDeadlines{})(*cert)->run(*statement, params);
        printOut(result.columns().join(u'\t'));
        for (int r = 0; r < result.rowCount(); ++r) {
            QStringList fields;
            for (int c = 0; c < result.columns().size(); ++c)
                fields << field(result.value(r, c));
            printOut(fields.join(u'\t'));
        }
        for (const auto &p : info.params)
            if (p.output)
                printOut(QStringLiteral("@%1=%2").arg(p.name, field(result.output(p.name))));
        // A batch's own status (nerror) comes as an output too, whatever carried it.
        if (!info.errorFlag.isEmpty())
            printOut(QStringLiteral("@%1=%2").arg(info.errorFlag, field(result.output(info.errorFlag))));
    } catch (const DatabaseError &e) {
        printErr(errorReportText(e.code, maskLogin(e.message, cert->L)));
        return kExitFailed;
    }
    return 0;
}
