#include "sql_command.h"

#include "command_line.h"
#include "data/statement_rights.h"

namespace {

const char kUsage[] = R"(Использование: quizorium-tool sql grants --login NAME
Выводит T-SQL, который даёт входу SQL Server NAME (тому, под которым подключаются рабочие
станции студентов) ровно то, что нужно запросам клиента: SELECT на каждый читаемый ими столбец,
INSERT в таблицу результатов и ничего больше (запросы самой этой программы не учитываются).
Выполните его в базе клиента от имени её владельца; вход должен существовать. Права находятся
компиляцией каждого запроса клиента на схеме, поэтому следуют за запросами при их изменении.)";

int usageError(const QString &message)
{
    return usageErrorOf("sql", message);
}

} // namespace

int runSqlCommand(const QStringList &args)
{
    ParsedArgs parsed;
    if (const auto error = parseArgs(args, {QStringLiteral("login")}, parsed))
        return usageError(*error);
    if (parsed.help) {
        printOut(QString::fromUtf8(kUsage));
        return 0;
    }
    if (parsed.positional != QStringList{QStringLiteral("grants")})
        return usageError(QStringLiteral("ожидается grants"));
    const std::optional<QString> login = parsed.option(QStringLiteral("login"));
    if (!login)
        return usageError(QStringLiteral("не указан --login NAME"));
    const std::optional<QString> script = grantsScript(*login, clientRights());
    if (!script)
        return usageError(QStringLiteral("--login: «%1» не имя входа SQL Server").arg(*login));
    printOut(script->chopped(1));
    return 0;
}
