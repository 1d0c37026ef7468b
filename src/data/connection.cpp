#include "connection.h"

#include "build_config.h"
#include "connection_string.h"
#include "credentials_file.h"
#include "error_report.h"
#include "odbc_database.h"
#include "sqlite_database.h"

#include <QDir>

DatabaseFactory defaultDatabaseFactory(const QString &programFolder, int loginTimeoutSeconds)
{
    return [programFolder, loginTimeoutSeconds](const Credentials &cert) -> std::unique_ptr<Database> {
        if (cert.S.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0)
            return std::make_unique<SqliteDatabase>(QDir(programFolder).absoluteFilePath(cert.D));
        return std::make_unique<OdbcDatabase>(
            sqlServerConnectionString(cert, QString::fromUtf8(QUIZ_ODBC_DRIVER), QUIZ_MSSQL_TRUST_SERVER_CERTIFICATE),
            Dialect::MsSql, loginTimeoutSeconds);
    };
}

MainConnection::MainConnection(Messenger &messenger, DatabaseFactory factory)
    : messenger_(messenger), factory_(std::move(factory))
{
}

MainConnection::Scope::~Scope()
{
    if (--connection_.scopes_ == 0)
        connection_.shared_.reset();
}

template <typename Act> auto MainConnection::onDatabase(Act act)
{
    if (scopes_ == 0)
        return act(*factory_(credentials_));
    if (!shared_)
        shared_ = factory_(credentials_);
    try {
        return act(*shared_);
    } catch (const DatabaseError &) {
        shared_.reset(); // a statement that failed leaves no connection to the next one
        throw;
    }
}

void MainConnection::connect()
{
    try {
        onDatabase([](Database &db) { db.probe(); });
    } catch (const DatabaseError &e) {
        report(e);
    }
    lastError_ = {};
}

template <typename Act> auto MainConnection::attemptOnce(bool repeatable, Act act)
{
    try {
        return onDatabase(act);
    } catch (const DatabaseError &e) {
        if (!repeatable || !e.connectionLost)
            throw;
        return onDatabase(act);
    }
}

template <typename Act> auto MainConnection::attempt(bool repeatable, Act act)
{
    try {
        return attemptOnce(repeatable, act);
    } catch (const DatabaseError &e) {
        report(e);
    }
}

Result<ResultSet> MainConnection::tryRun(Statement statement, const Params &params)
{
    try {
        return attemptOnce(!statementInfo(statement).command, [&](Database &db) { return db.run(statement, params); });
    } catch (const DatabaseError &e) {
        lastError_ = {e.code, maskLogin(e.message, credentials_.L)};
        return Failure{errorReportText(lastError_.code, lastError_.message)};
    }
}

ResultSet MainConnection::query(Statement statement, const Params &params)
{
    return run(statement, params, !statementInfo(statement).command);
}

void MainConnection::read(Statement statement, const Params &params, RowReader &reader)
{
    attempt(!statementInfo(statement).command, [&](Database &db) { db.read(statement, params, reader); });
}

ResultSet MainConnection::command(Statement statement, const Params &params)
{
    return run(statement, params, false);
}

ResultSet MainConnection::run(Statement statement, const Params &params, bool repeatable)
{
    return attempt(repeatable, [&](Database &db) { return db.run(statement, params); });
}

ResultSet MainConnection::quietQuery(const DatabaseFactory &factory, const Credentials &credentials,
                                     Statement statement, const Params &params)
{
    try {
        return factory(credentials)->run(statement, params);
    } catch (const DatabaseError &) {
        return {};
    }
}

void MainConnection::report(const DatabaseError &error)
{
    const QString masked = maskLogin(error.message, credentials_.L);
    messenger_.error(errorReportText(error.code, masked));
    lastError_ = {error.code, masked};
    throw ActionAbandoned{};
}

ConnectionTest::ConnectionTest(QString programFolder, Messenger &messenger, DatabaseFactory factory)
    : programFolder_(std::move(programFolder)), messenger_(messenger), factory_(std::move(factory))
{
}

std::optional<Credentials> loadCredentials(const QString &programFolder, Messenger &messenger)
{
    Credentials credentials = readCredentials(programFolder);
    const QString file = QDir::toNativeSeparators(programFolder + QString::fromUtf16(kCredentialsFileName));
    switch (credentials.status) {
    case -2:
        messenger.error(QStringLiteral("Файл ") + file + QStringLiteral(" поврежден."));
        return std::nullopt;
    case -1:
        // The line break stands where the workstation's message had a carriage return.
        messenger.error(QStringLiteral("Отсутсвует файл \n") + file);
        return std::nullopt;
    default:
        return credentials.status == 0 ? std::optional<Credentials>(std::move(credentials)) : std::nullopt;
    }
}

void ConnectionTest::run()
{
    const std::optional<Credentials> credentials = loadCredentials(programFolder_, messenger_);
    if (!credentials)
        return;
    try {
        factory_(*credentials)->probe();
    } catch (const DatabaseError &e) {
        messenger_.error(errorReportText(e.code, maskLogin(e.message, credentials->L)));
        return;
    }
    messenger_.information(QStringLiteral("Подключение прошло успешно."));
}
