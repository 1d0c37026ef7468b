#pragma once
// The client's own connection for a subcommand: Student.cert of the program folder, and its
// reports on standard error.

#include "data/connection.h"
#include "records/messenger.h"

class ToolConnection
{
public:
    // folder: the program folder, with a trailing separator.
    explicit ToolConnection(const QString &folder);

    // Reads the credentials; false once the reason is printed. A failure of the connection
    // ends the action later with ActionAbandoned, the reason printed.
    bool connect();

private:
    class PrintingMessenger : public Messenger
    {
    public:
        void information(const QString &text) override;
        void error(const QString &text) override;
        bool confirm(const QString &) override { return false; }
    };
    PrintingMessenger messenger_;

public:
    MainConnection connection;

private:
    QString folder_;
};
