#pragma once
// A database reached through unixODBC: SQL Server with the FreeTDS driver (or any SQL Server
// ODBC driver) in production; any driver in tests. One connection per object, made at its
// first statement and closed with it: an operation's statements share one login.

#include "records/records.h"
#include "database.h"

#include <memory>

class OdbcDatabase : public Database
{
public:
    // loginTimeoutSeconds bounds the connect: without it a server that accepts and never
    // answers keeps the connect call waiting for good.
    OdbcDatabase(QString connectionString, Dialect dialect, int loginTimeoutSeconds);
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
    template <typename Act>
    auto onConnection(Act act);

    QString connectionString_;
    Dialect dialect_;
    int loginTimeout_;
    std::unique_ptr<Session> session_;
};

// The SQL Server connection string for these credentials. Values are wrapped in braces so
// that no character of theirs can add or change an attribute.
// FreeTDS's keywords, or Microsoft's (a driver whose name says Microsoft or msodbcsql) with
// encryption on and the server's certificate checked unless trustServerCertificate.
QString sqlServerConnectionString(const Credentials &cert, const QString &driver,
                                  bool trustServerCertificate = false);
bool isMicrosoftDriver(const QString &driver);
QString odbcBraced(const QString &value);
// A value for FreeTDS's connection string that arrives unchanged and cannot add an attribute;
// throws DatabaseError for the few values FreeTDS cannot carry intact.
QString freeTdsValue(const QString &value);
