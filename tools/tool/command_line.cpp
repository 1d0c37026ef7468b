#include "command_line.h"

#include "data/database.h"

#include <QDir>

#include <cstdio>

void printOut(const QString &text)
{
    std::fputs(text.toUtf8().append('\n').constData(), stdout);
}

void printErr(const QString &text)
{
    std::fputs(text.toUtf8().append('\n').constData(), stderr);
}

std::optional<QString> ParsedArgs::option(const QString &name) const
{
    // A value given as an empty string comes back as such, distinct from the nullopt of an option
    // that was not given.
    const auto it = options.find(name);
    return it == options.end() ? std::nullopt : std::optional<QString>(it->second);
}

std::optional<QString> parseArgs(const QStringList &args, const QStringList &valueOptions, ParsedArgs &out,
                                 const QStringList &flagOptions)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == u"--help" || arg == u"-h") {
            out.help = true;
        } else if (arg.startsWith(u"--")) {
            const QString name = arg.mid(2);
            if (flagOptions.contains(name)) {
                out.flags << name;
                continue;
            }
            if (!valueOptions.contains(name))
                return QStringLiteral("неизвестный параметр %1").arg(arg);
            if (i + 1 >= args.size())
                return QStringLiteral("у параметра %1 нет значения").arg(arg);
            if (out.options.count(name) > 0 && name != u"param")
                return QStringLiteral("параметр %1 указан дважды").arg(arg);
            out.options.emplace(name, args.at(++i));
        } else {
            out.positional << arg;
        }
    }
    return std::nullopt;
}

namespace {

QString commandPrefix(const char *command)
{
    return *command ? QStringLiteral("quizorium-tool %1").arg(QLatin1String(command))
                    : QStringLiteral("quizorium-tool");
}

} // namespace

int usageErrorOf(const char *command, const QString &message)
{
    printErr(commandPrefix(command) + QStringLiteral(": ") + message);
    printErr(QStringLiteral("Справка: %1 --help").arg(commandPrefix(command)));
    return kExitUsage;
}

int failureOf(const char *command, const QString &message)
{
    printErr(commandPrefix(command) + QStringLiteral(": ") + message);
    return kExitFailed;
}

QString programFolderOf(const ParsedArgs &args, const ToolEnvironment &environment)
{
    return QDir(args.option(QStringLiteral("program-folder")).value_or(environment.toolFolder)).absolutePath() + u'/';
}

QString identifierProblem(const char *name, const QString &value)
{
    if (isGuidText(value))
        return {};
    return QStringLiteral("--%1: «%2» не идентификатор; ожидается вид {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}")
        .arg(QLatin1String(name), value);
}

QString escapedField(QString text)
{
    // Backslashes go first. Replaced later, they would double the ones just added, and a tab would
    // come out with two backslashes before its t.
    text.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'\t', QStringLiteral("\\t"))
        .replace(u'\n', QStringLiteral("\\n"));
    return text.replace(u'\r', QStringLiteral("\\r"));
}
