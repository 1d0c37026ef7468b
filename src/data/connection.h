#pragma once
// The two connections of the client. The main one carries every statement: it reaches the
// database afresh for each operation, reports errors to the user and ends the action. The
// test one only proves the credentials file from the options window.

#include "records/messenger.h"
#include "records/session_state.h"
#include "database.h"

#include <functional>
#include <memory>

// Makes the database the credentials name: "sqlite" (any case) as server selects the
// embedded engine with D as the file, relative to programFolder unless absolute; anything
// else is SQL Server over ODBC.
using DatabaseFactory = std::function<std::unique_ptr<Database>(const Credentials &cert)>;
DatabaseFactory defaultDatabaseFactory(const QString &programFolder, int loginTimeoutSeconds);

inline constexpr int kMainLoginTimeoutSeconds = 3;
inline constexpr int kTestLoginTimeoutSeconds = 15;

// Reads the credentials file of the program folder into credentials. A missing or damaged
// file is reported; true when the credentials can be used.
bool loadCredentials(SessionState &state, Messenger &messenger);

// The connection of every operation of the signed-in client.
class MainConnection
{
public:
    MainConnection(SessionState &state, Messenger &messenger, DatabaseFactory factory);

    // Proves the settings of credentials: lastError.code becomes 0, or the error is
    // reported and ActionAbandoned thrown.
    void connect();
    // A read. Repeated once on a new connection when the connection broke under it.
    ResultSet query(Statement statement, const Params &params = {});
    // A read whose rows go straight to reader; repeated as query() is, the reader started afresh.
    void read(Statement statement, const Params &params, RowReader &reader);
    // A write. Never repeated by itself.
    ResultSet command(Statement statement, const Params &params = {});
    // A read for work off the interface thread: its own connection each time, nothing reported
    // and nothing repeated; empty when it fails. The caller's copy of the settings is used.
    static ResultSet quietQuery(const DatabaseFactory &factory, const Credentials &credentials, Statement statement,
                                const Params &params);
    const DatabaseFactory &factory() const { return factory_; }

    // While one lives, the connection's statements share one database connection: an action of
    // several statements logs in once, and nothing stays open once it is done. Scopes nest.
    class Scope
    {
    public:
        explicit Scope(MainConnection &connection) : connection_(connection) { ++connection_.scopes_; }
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        MainConnection &connection_;
    };

private:
    ResultSet run(Statement statement, const Params &params, bool repeatable);
    // act on a new connection; once more on another when a repeatable one lost its connection.
    template <typename Act>
    auto attempt(bool repeatable, Act act);
    // act on the scope's database, or on one of its own outside a scope.
    template <typename Act>
    auto onDatabase(Act act);
    [[noreturn]] void report(const DatabaseError &error);

    SessionState &state_;
    Messenger &messenger_;
    DatabaseFactory factory_;
    std::unique_ptr<Database> shared_; // the scope's, made at its first statement
    int scopes_ = 0;
};

// The connection test behind the button "Проверить подключение". Shows exactly one message whatever
// happens; leaves lastError alone.
class ConnectionTest
{
public:
    ConnectionTest(SessionState &state, Messenger &messenger, DatabaseFactory factory);
    void run();

private:
    SessionState &state_;
    Messenger &messenger_;
    DatabaseFactory factory_;
};
