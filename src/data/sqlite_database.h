#pragma once
// The embedded engine: one SQLite file, opened for every operation and closed after it.

#include "database.h"
#include "server_deadlines.h"

class SqliteConnection;

// A connection to the embedded database file at path, its text compared as the server compares it.
SqliteConnection openDb(const QString &path, bool create, int busyMs);

class SqliteConnection;

class SqliteDatabase : public Database
{
public:
    // path: the database file. With create, a missing file is made (tools and tests only). A lock
    // another program holds is waited for as long as a statement may take.
    explicit SqliteDatabase(QString path, bool create = false, ServerDeadlines deadlines = {});
    ~SqliteDatabase() override;

    Dialect dialect() const override { return Dialect::Sqlite; }
    ResultSet run(Statement statement, const Params &params) override;
    void read(Statement statement, const Params &params, RowReader &reader) override;
    void probe() override;
    void runScript(const QString &sql) override;
    void holdOpen(bool hold) override;

    // Runs any SQL text with parameters (for tools and tests: fixtures, checks).
    ResultSet runText(const QString &sql, const Params &params = {}, const std::vector<ParamDef> &types = {});

    const QString &path() const { return path_; }

    // One connection held for many statements, for tools that write much at once.
    class Session
    {
    public:
        ~Session();
        Session(const Session &) = delete;
        Session &operator=(const Session &) = delete;
        ResultSet runText(const QString &sql, const Params &params = {});
        void runScript(const QString &sql);

    private:
        friend class SqliteDatabase;
        Session(std::unique_ptr<SqliteConnection> db, QString path);
        std::unique_ptr<SqliteConnection> db_;
        QString path_;
    };
    std::unique_ptr<Session> openSession();

private:
    // act on the held connection, or on one opened for it alone.
    template <typename Act> auto onConnection(Act act);

    QString path_;
    bool create_;
    int busyMs_;
    bool hold_ = false;
    std::unique_ptr<SqliteConnection> held_;
};
