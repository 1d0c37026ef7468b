#pragma once
// Small helpers shared by the subcommands of quizorium-tool.

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

// Exit statuses: 0 done, 1 the operation failed, 2 bad usage.
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

void printOut(const QString &text); // a line on standard output
void printErr(const QString &text); // a line on standard error
// A value on one line of a tab-separated listing: backslashes, tabs and line breaks escaped.
QString escapedField(QString text);
// Prints "quizorium-tool COMMAND: message" and where the usage is; returns kExitUsage.
int usageErrorOf(const char *command, const QString &message);

// Options of the form --name value, and positional arguments, of one subcommand.
struct ParsedArgs
{
    QStringList positional;
    std::multimap<QString, QString> options;
    QStringList flags; // the --names given that take no value
    bool help = false;

    std::optional<QString> option(const QString &name) const;
};

// Parses args; valueOptions lists the --names that take a value, flagOptions those that take
// none. Returns an error text on an unknown option or a missing value.
std::optional<QString> parseArgs(const QStringList &args, const QStringList &valueOptions, ParsedArgs &out,
                                 const QStringList &flagOptions = {});
