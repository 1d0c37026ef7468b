#include "connection.h"

#include "connection_string.h"
#include "credentials_file.h"
#include "error_report.h"
#include "odbc_database.h"
#include "sqlite_database.h"

#include <QDir>
#include <QFile>

#include <cerrno>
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

// The failure a person reads for e, login masked.
Failure failureOf(const DatabaseError &e, const QString &maskedMessage)
{
    const QString driverLine = errorReportText(e.code, maskedMessage);
    if (!e.serverUnavailable)
        return {driverLine};
    return serverUnavailableFailure(e.timedOut ? noAnswerReason(e.deadlineSeconds) : kNoConnectionReason, kTryLaterNext,
                                    driverLine);
}

} // namespace

MainConnection::MainConnection(DatabaseFactory factory) : factory_(std::move(factory)) {}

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

Status MainConnection::connect()
{
    const Status proven = attempt(false, [](Database &db) {
        db.probe();
        return Done{};
    });
    if (proven)
        lastError_ = {};
    return proven;
}

template <typename Act>
auto MainConnection::attempt(bool repeatable, Act act) -> Result<decltype(act(std::declval<Database &>()))>
{
    try {
        try {
            return onDatabase(act);
        } catch (const DatabaseError &e) {
            // A statement that timed out may still be running on the server: never again by itself.
            if (!repeatable || !e.connectionLost || e.timedOut)
                throw;
            return onDatabase(act);
        }
    } catch (const DatabaseError &e) {
        lastError_ = {e.code, maskLogin(e.message, credentials_.L)};
        return failureOf(e, lastError_.message);
    }
}

Result<ResultSet> MainConnection::query(Statement statement, const Params &params)
{
    return attempt(!statementInfo(statement).command, [&](Database &db) { return db.run(statement, params); });
}

Status MainConnection::read(Statement statement, const Params &params, RowReader &reader)
{
    return attempt(!statementInfo(statement).command, [&](Database &db) {
        db.read(statement, params, reader);
        return Done{};
    });
}

Result<ResultSet> MainConnection::command(Statement statement, const Params &params)
{
    return attempt(false, [&](Database &db) { return db.run(statement, params); });
}

std::optional<Credentials> loadCredentials(const QString &programFolder, Messenger &messenger)
{
    Credentials credentials = readCredentials(programFolder);
    const QString file = QDir::toNativeSeparators(programFolder + QString::fromUtf16(kCredentialsFileName));
    switch (credentials.status) {
    case -2:
        // The file is kept to group quizorium: an account outside it must not hear "damaged".
        if (::access(QFile::encodeName(file).constData(), R_OK) != 0 && errno == EACCES) {
            messenger.error(QStringLiteral("Нет доступа к файлу %1: его читают только учётные записи группы %2. "
                                           "Обратитесь к оператору.")
                                .arg(file, QLatin1String(kCredentialsGroup)));
            return std::nullopt;
        }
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

Status probeConnection(const DatabaseFactory &factory, const Credentials &credentials)
{
    try {
        factory(credentials)->probe();
    } catch (const DatabaseError &e) {
        return Failure{errorReportText(e.code, maskLogin(e.message, credentials.L))};
    }
    return Done{};
}
