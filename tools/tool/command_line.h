#pragma once
// Small helpers shared by the subcommands of quizorium-tool.

#include "config/client_config.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

// Exit statuses: 0 done, 1 the operation failed, 2 bad usage.
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// What the commands share: the tool's own folder (the default program folder) and the settings
// a client of this workstation uses.
struct ToolEnvironment
{
    QString toolFolder;
    ClientConfig config;
};

void printOut(const QString &text); // a line on standard output
void printErr(const QString &text); // a line on standard error
// A value on one line of a tab-separated listing: backslashes, tabs and line breaks escaped.
QString escapedField(QString text);
// The one form of bad usage: "quizorium-tool COMMAND: message" and where the help is, on
// standard error; returns kExitUsage. An empty command is the tool's own usage.
int usageErrorOf(const char *command, const QString &message);
// "quizorium-tool COMMAND: message" on standard error; returns kExitFailed.
int failureOf(const char *command, const QString &message);

// Options of the form --name value, and positional arguments, of one subcommand.
struct ParsedArgs
{
    QStringList positional;
    std::multimap<QString, QString> options;
    QStringList flags; // the --names given that take no value
    bool help = false;

    std::optional<QString> option(const QString &name) const;
    bool flag(const QString &name) const { return flags.contains(name); }
};

// Parses args; valueOptions lists the --names that take a value, flagOptions those that take
// none. Returns an error text on an unknown option or a missing value.
std::optional<QString> parseArgs(const QStringList &args, const QStringList &valueOptions, ParsedArgs &out,
                                 const QStringList &flagOptions = {});

// --program-folder, else the tool's own folder; absolute, with a trailing separator.
QString programFolderOf(const ParsedArgs &args, const ToolEnvironment &environment);
// Why the value of --name is no identifier ({XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}); empty when it is one.
QString identifierProblem(const char *name, const QString &value);
