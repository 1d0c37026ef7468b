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

ToolConnection::ToolConnection(const QString &folder)
    : connection(state, messenger_, defaultDatabaseFactory(folder, kMainLoginTimeoutSeconds))
{
    state.programFolder = folder;
}

bool ToolConnection::connect()
{
    try {
        if (!loadCredentials(state, messenger_))
            return false;
        connection.connect();
        return true;
    } catch (const ActionAbandoned &) {
        return false;
    }
}
