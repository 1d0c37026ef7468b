#pragma once
// The two connections of the client. The main one carries every statement: it reaches the
// database for each operation and answers a failure as the driver's line for the caller to show.
// The test one only proves the credentials file from the options window.

#include "config/client_config.h"
#include "records/messenger.h"
#include "records/records.h"
#include "database.h"
#include "records/result.h"
#include "server_deadlines.h"

#include <functional>
#include <optional>
#include <memory>

// Makes the database the credentials name: "sqlite" (any case) as server selects the
// embedded engine with D as the file, relative to programFolder unless absolute; anything
// else is SQL Server over ODBC. Either waits for it no longer than deadlines say.
// driver: the ODBC driver for SQL Server (the workstation's settings give it).
using DatabaseFactory = std::function<std::unique_ptr<Database>(const Credentials &cert)>;
struct SqlServerDriver
{
    QString name;
    bool trustServerCertificate = false; // Microsoft's driver only
};
DatabaseFactory defaultDatabaseFactory(const QString &programFolder, ServerDeadlines deadlines,
                                       const SqlServerDriver &driver);
// The driver the workstation's settings name.
SqlServerDriver sqlServerDriverOf(const ClientConfig &config);

// The options window's connection test gives a distant or waking server longer to log in.
inline constexpr ServerDeadlines kConnectionTestDeadlines{.loginSeconds = 15};

// The credentials file of the program folder; why not, logged, when it is missing, closed or damaged.
Result<Credentials> loadCredentials(const QString &programFolder);

// The connection of every operation of the signed-in client.
class MainConnection
{
public:
    explicit MainConnection(DatabaseFactory factory);

    // The settings every statement uses from now on.
    void setCredentials(Credentials credentials)
    {
        credentials_ = std::move(credentials);
        shared_.reset();
    }
    // Keeps one login for every statement from now on, as a scope that never ends would.
    void keepOpen(bool keep)
    {
        scopes_ += keep ? 1 : -1;
        if (scopes_ == 0)
            shared_.reset();
    }
    // The next statement logs in afresh.
    void dropConnection() { shared_.reset(); }
    const Credentials &credentials() const { return credentials_; }
    // The last failure, login masked; code 0 after a connect that worked.
    const ConnectionError &lastError() const { return lastError_; }

    // Every failure below comes back as the driver's "code: message" line, login masked; the
    // caller shows it once, in its own words where it has them. When the server did not answer
    // in time or could not be reached, the failure is serverUnavailable and says so in Russian
    // above that line, with what the person can do next.
    // Proves the settings: lastError().code becomes 0.
    Status connect();
    // A read. Repeated once on a new connection when the connection broke under it.
    Result<ResultSet> query(Statement statement, const Params &params = {});
    // A read whose rows go straight to reader; repeated as query() is, the reader started afresh.
    Status read(Statement statement, const Params &params, RowReader &reader);
    // A write. Never repeated by itself: a row that reached the database before the connection
    // broke must not be written twice.
    Result<ResultSet> command(Statement statement, const Params &params = {});

    // While one lives, the connection's statements share one database connection: an action of
    // several statements logs in once, and nothing stays open once it is done. Scopes nest.
    class Scope
    {
    public:
        explicit Scope(MainConnection &connection) : connection_(connection)
        {
            ++connection_.scopes_;
            ++connection_.actions_;
        }
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        MainConnection &connection_;
    };

private:
    // act on a new connection; once more on another when a repeatable one lost its connection.
    // A failure comes back as the person reads it, and goes to the log with what (the statement).
    template <typename Act>
    auto attempt(bool repeatable, const QString &what, Act act) -> Result<decltype(act(std::declval<Database &>()))>;
    // act on the scope's database, or on one of its own outside a scope.
    template <typename Act> auto onDatabase(Act act);

    DatabaseFactory factory_;
    Credentials credentials_;
    ConnectionError lastError_;
    std::unique_ptr<Database> shared_; // the scope's, made at its first statement
    int scopes_ = 0;
    int actions_ = 0; // scopes of one action, whose statements share even the engine's connection
};

// The connection test behind the button "Проверить подключение": a login of its own with
// credentials, and out again; the driver's line, login masked, when it fails.
Status probeConnection(const DatabaseFactory &factory, const Credentials &credentials);
