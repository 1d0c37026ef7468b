/*
 * Prints the script of rights for one SQL Server login and does not itself connect to a server.
 * clientRights supplies the rights, grantsScript turns them and the login name into T-SQL, and the
 * result goes to standard output for the operator to run.
 */
#include "sql_command.h"

#include "command_line.h"
#include "data/statement_rights.h"

namespace {

const char kUsage[] = R"(usage: quizorium-tool sql grants --login NAME
Prints the T-SQL that gives the SQL Server login NAME, the one the student workstations connect
with, exactly what the client's statements need: SELECT on each column they read, INSERT on the
results table, nothing else (the operator's tool's own statements are not counted). Run it in the
client's database as its owner; the login must exist. The rights are found by compiling every
statement of the client against the schema, so they follow the statements as they change.)";

int usageError(const QString &message)
{
    return usageErrorOf("sql", message);
}

} // namespace

int runSqlCommand(const QStringList &args)
{
    ParsedArgs parsed;
    if (const auto error = parseArgs(args, {QStringLiteral("login")}, parsed))
        return usageError(*error);
    if (parsed.help) {
        printOut(QString::fromLatin1(kUsage));
        return 0;
    }
    if (parsed.positional != QStringList{QStringLiteral("grants")})
        return usageError(QStringLiteral("expected: grants"));
    // The parser accepts a call without --login, so the requirement is enforced here; no default
    // is assumed.
    const std::optional<QString> login = parsed.option(QStringLiteral("login"));
    if (!login)
        return usageError(QStringLiteral("--login is required"));
    const QString script = grantsScript(*login, clientRights());
    // An empty script is the sign that grantsScript did not accept the name, so it counts as a
    // usage error and nothing is printed as a script.
    if (script.isEmpty())
        return usageError(QStringLiteral("--login: not a SQL Server login name"));
    // chopped takes off exactly one character, the last; the test above ensures that there is one.
    printOut(script.chopped(1));
    return 0;
}
