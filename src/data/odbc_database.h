#pragma once
// A database reached through unixODBC: SQL Server with the FreeTDS driver (or any SQL Server
// ODBC driver) in production; any driver in tests. One connection per object, made at its
// first statement and closed with it: an operation's statements share one login.

#include "database.h"
#include "server_deadlines.h"

#include <memory>

class OdbcDatabase : public Database
{
public:
    // A login or statement that outlives its deadline fails as serverUnavailable and timedOut,
    // and the connection goes with it: the next statement logs in afresh.
    OdbcDatabase(QString connectionString, Dialect dialect, ServerDeadlines deadlines);
    ~OdbcDatabase() override;

    Dialect dialect() const override { return dialect_; }
    ResultSet run(Statement statement, const Params &params) override;
    void probe() override;
    void runScript(const QString &sql) override;
    // Runs any SQL text with parameters (tools and tests).
    ResultSet runText(const QString &sql, const Params &params = {}, const std::vector<ParamDef> &types = {});

private:
    class Session;
    // act(statement handle) on the connection, logged in first when there is none.
    template <typename Act> auto onConnection(Act act);

    QString connectionString_;
    Dialect dialect_;
    ServerDeadlines deadlines_;
    std::unique_ptr<Session> session_;
};
