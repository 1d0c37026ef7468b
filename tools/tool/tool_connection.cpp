#include "tool_connection.h"

#include "command_line.h"

void ToolConnection::PrintingMessenger::information(const QString &text)
{
    printErr(text);
}

void ToolConnection::PrintingMessenger::error(const QString &text)
{
    printErr(text);
}

ToolConnection::ToolConnection(const QString &folder, const SqlServerDriver &driver)
    : connection(defaultDatabaseFactory(folder, ServerDeadlines{}, driver)), folder_(folder)
{
}

bool ToolConnection::connect()
{
    // No probe: it would refuse a database open only for reading, which the tool's reads can use;
    // the first read reports a connection that fails.
    Result<Credentials> credentials = loadCredentials(folder_);
    if (!credentials) {
        messenger_.error(describe(credentials.failure()));
        return false;
    }
    connection.setCredentials(std::move(*credentials));
    return true;
}

ResultSet ToolConnection::rows(Statement statement, const Params &params)
{
    return valueOf(connection.query(statement, params));
}
