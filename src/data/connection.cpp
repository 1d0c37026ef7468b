#include "connection.h"

#include "connection_string.h"
#include "credentials_file.h"
#include "error_report.h"
#include "odbc_database.h"
#include "sqlite_database.h"

#include "records/client_log.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

DatabaseFactory defaultDatabaseFactory(const QString &programFolder, ServerDeadlines deadlines,
                                       const SqlServerDriver &driver)
{
    return [programFolder, deadlines, driver](const Credentials &cert) -> std::unique_ptr<Database> {
        if (cert.S.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0)
            return std::make_unique<SqliteDatabase>(QDir(programFolder).absoluteFilePath(cert.D), false, deadlines);
        return std::make_unique<OdbcDatabase>(
            sqlServerConnectionString(cert, driver.name, driver.trustServerCertificate), Dialect::MsSql, deadlines);
    };
}

SqlServerDriver sqlServerDriverOf(const ClientConfig &config)
{
    return {config.odbcDriver.value, config.trustServerCertificate.value};
}

namespace {

// Where a connection goes; never the password, nor the login, which messages hide too.
QString destination(const Credentials &c)
{
    if (c.S.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("embedded database %1").arg(c.D);
    return QStringLiteral("server %1, port %2, database %3").arg(c.S).arg(c.PP).arg(c.D);
}

// e as a person reads it; the log gets the same, with what ran.
Failure reported(const DatabaseError &e, const Credentials &c, const QString &what)
{
    Failure failure = databaseFailure(e, c.L, c.D);
    qCWarning(logDatabase).noquote() << what << "failed:" << logLine(failure);
    return failure;
}

} // namespace

MainConnection::MainConnection(DatabaseFactory factory) : factory_(std::move(factory)) {}

MainConnection::Scope::~Scope()
{
    if (--connection_.actions_ == 0 && connection_.shared_)
        connection_.shared_->holdOpen(false);
    if (--connection_.scopes_ == 0)
        connection_.shared_.reset();
}

template <typename Act> auto MainConnection::onDatabase(Act act)
{
    if (scopes_ == 0)
        return act(*factory_(credentials_));
    if (!shared_)
        shared_ = factory_(credentials_);
    shared_->holdOpen(actions_ > 0);
    try {
        return act(*shared_);
    } catch (const DatabaseError &) {
        shared_.reset(); // a statement that failed leaves no connection to the next one
        throw;
    }
}

Status MainConnection::connect()
{
    qCInfo(logConnect).noquote() << "connect:" << destination(credentials_);
    const Status proven = attempt(false, QStringLiteral("connect"), [](Database &db) {
        db.probe();
        return Done{};
    });
    if (proven) {
        lastError_ = {};
        qCInfo(logConnect).noquote() << "connected:" << destination(credentials_);
    }
    return proven;
}

template <typename Act>
auto MainConnection::attempt(bool repeatable, const QString &what, Act act)
    -> Result<decltype(act(std::declval<Database &>()))>
{
    try {
        try {
            return onDatabase(act);
        } catch (const DatabaseError &e) {
            // A statement that timed out may still be running on the server: never again by itself.
            if (!repeatable || !e.connectionLost || e.timedOut)
                throw;
            qCInfo(logDatabase).noquote() << what << "lost its connection and goes again on a new one:"
                                          << errorReportText(e.code, maskLogin(e.message, credentials_.L));
            return onDatabase(act);
        }
    } catch (const DatabaseError &e) {
        lastError_ = {e.code, maskLogin(e.message, credentials_.L)};
        return reported(e, credentials_, what);
    }
}

Result<ResultSet> MainConnection::query(Statement statement, const Params &params)
{
    const StatementInfo &info = statementInfo(statement);
    return attempt(!info.command, info.name, [&](Database &db) { return db.run(statement, params); });
}

Status MainConnection::read(Statement statement, const Params &params, RowReader &reader)
{
    const StatementInfo &info = statementInfo(statement);
    return attempt(!info.command, info.name, [&](Database &db) {
        db.read(statement, params, reader);
        return Done{};
    });
}

Result<ResultSet> MainConnection::command(Statement statement, const Params &params)
{
    return attempt(false, statementInfo(statement).name, [&](Database &db) { return db.run(statement, params); });
}

Result<Credentials> loadCredentials(const QString &programFolder)
{
    Result<Credentials> credentials = readCredentials(programFolder);
    if (credentials)
        return credentials;
    Failure failure = credentials.failure();
    const QString file = QDir::toNativeSeparators(programFolder + QString::fromUtf16(kCredentialsFileName));
    // The file is kept to group quizorium: an account outside it must not hear "damaged".
    if (failure.code == OutcomeCode::CredentialsFileDamaged &&
        ::access(QFile::encodeName(file).constData(), R_OK) != 0 && errno == EACCES)
        failure = Failure(OutcomeCode::CredentialsFileClosed, {file, QLatin1String(kCredentialsGroup)},
                          errorReportText(EACCES, QString::fromLocal8Bit(std::strerror(EACCES))));
    qCWarning(logConnect).noquote() << "credentials:" << logLine(failure);
    return failure;
}

Status probeConnection(const DatabaseFactory &factory, const Credentials &credentials)
{
    qCInfo(logConnect).noquote() << "connection test:" << destination(credentials);
    try {
        factory(credentials)->probe();
    } catch (const DatabaseError &e) {
        return reported(e, credentials, QStringLiteral("connection test"));
    }
    qCInfo(logConnect).noquote() << "connection test passed:" << destination(credentials);
    return Done{};
}
