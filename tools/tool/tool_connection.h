#pragma once
// The client's own connection for a subcommand: Student.cert of the program folder, and its
// reports on standard error.

#include "data/connection.h"
#include "records/messenger.h"

class ToolConnection
{
public:
    // Messages on standard error; nothing is ever confirmed.
    class PrintingMessenger : public Messenger
    {
    public:
        void information(const QString &text) override;
        void error(const QString &text) override;
        bool confirm(const QString &) override { return false; }
    };

    // folder: the program folder, with a trailing separator; driver: the workstation's.
    ToolConnection(const QString &folder, const SqlServerDriver &driver);

    // Reads the credentials; false once the reason is printed.
    bool connect();

    // Thrown once the reason of a failed statement is printed: the subcommand ends with it.
    struct Reported
    {
    };
    // The rows of a statement; the driver's line printed and Reported thrown when it fails.
    ResultSet rows(Statement statement, const Params &params = {});
    // The same for a result of the client's own steps.
    template <class T> T valueOf(Result<T> result)
    {
        if (!result) {
            messenger_.error(describe(result.failure()));
            throw Reported{};
        }
        return std::move(*result);
    }

private:
    PrintingMessenger messenger_;

public:
    MainConnection connection;

private:
    QString folder_;
};
