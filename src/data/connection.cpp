#include "connection.h"

#include "build_config.h"
#include "credentials_file.h"
#include "error_report.h"
#include "odbc_database.h"
#include "sqlite_database.h"

#include <QDir>

DatabaseFactory defaultDatabaseFactory(const QString &programFolder, int loginTimeoutSeconds)
{
    return [programFolder, loginTimeoutSeconds](const TMSSQLCert &cert) -> std::unique_ptr<Database> {
        if (cert.S.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0)
            return std::make_unique<SqliteDatabase>(QDir(programFolder).absoluteFilePath(cert.D));
        return std::make_unique<OdbcDatabase>(
            sqlServerConnectionString(cert, QString::fromUtf8(QUIZ_ODBC_DRIVER)), Dialect::MsSql, loginTimeoutSeconds);
    };
}

MainConnection::MainConnection(SessionState &state, Messenger &messenger, DatabaseFactory factory)
    : state_(state), messenger_(messenger), factory_(std::move(factory))
{
}

void MainConnection::connect()
{
    try {
        factory_(state_.oMSSQLCert)->probe();
    } catch (const DatabaseError &e) {
        report(e);
    }
    state_.oCheckSQL.nSQLError = 0;
}

ResultSet MainConnection::query(Statement statement, const Params &params)
{
    return run(statement, params, !statementInfo(statement).command);
}

ResultSet MainConnection::command(Statement statement, const Params &params)
{
    return run(statement, params, false);
}

ResultSet MainConnection::run(Statement statement, const Params &params, bool repeatable)
{
    try {
        try {
            return factory_(state_.oMSSQLCert)->run(statement, params);
        } catch (const DatabaseError &e) {
            if (!repeatable || !e.connectionLost)
                throw;
            return factory_(state_.oMSSQLCert)->run(statement, params);
        }
    } catch (const DatabaseError &e) {
        report(e);
    }
}

void MainConnection::report(const DatabaseError &error)
{
    const QString masked = maskLogin(error.message, state_.oMSSQLCert.L);
    messenger_.error(errorReportText(error.code, masked));
    state_.oCheckSQL.nSQLError = error.code;
    state_.oCheckSQL.MessError = masked;
    throw ActionAbandoned{};
}

ConnectionTest::ConnectionTest(SessionState &state, Messenger &messenger, DatabaseFactory factory)
    : state_(state), messenger_(messenger), factory_(std::move(factory))
{
}

bool loadCredentials(SessionState &state, Messenger &messenger)
{
    state.oMSSQLCert = GetMSSQLCert(state.cExePath);
    const QString file = QDir::toNativeSeparators(state.cExePath + QString::fromUtf16(kCredentialsFileName));
    switch (state.oMSSQLCert.nError) {
    case -2:
        messenger.error(QStringLiteral("Файл ") + file + QStringLiteral(" поврежден."));
        return false;
    case -1:
        // The line break stands where the workstation's message had a carriage return.
        messenger.error(QStringLiteral("Отсутсвует файл \n") + file);
        return false;
    default:
        return state.oMSSQLCert.nError == 0;
    }
}

void ConnectionTest::run()
{
    if (!loadCredentials(state_, messenger_))
        return;
    try {
        factory_(state_.oMSSQLCert)->probe();
    } catch (const DatabaseError &e) {
        messenger_.error(errorReportText(e.code, maskLogin(e.message, state_.oMSSQLCert.L)));
        return;
    }
    messenger_.information(QStringLiteral("Подключение прошло успешно."));
}
