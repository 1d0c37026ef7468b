// quizorium-tool: the operator's tool beside the client in the program folder.

#include "cert_command.h"
#include "command_line.h"
#include "config_command.h"
#include "demo_command.h"
#include "draw_command.h"
#include "journal_command.h"
#include "links_command.h"
#include "query_command.h"
#include "room_command.h"
#include "sql_command.h"
#include "update_command.h"
#include "workstation_command.h"

#include "build_config.h"

#include <QCoreApplication>

namespace {

const char kUsage[] = R"(Использование: quizorium-tool КОМАНДА [АРГУМЕНТЫ]
Команды:
  cert         записать и проверить файл учётных данных (Student.cert)
  query        выполнить читающий запрос клиента и вывести его строки
  draw         составить тест дисциплины, как это делает клиент, или проверить, что каждый банк может составить тест
  links        вывести зоны документа вопроса или проверить все вопросы банка
  journal      незавершённые, ожидающие сохранения и отложенные тесты учётной записи этого компьютера; снять отложенный
  config       показать настройки, с которыми работает клиент на этом компьютере, и откуда они взяты
  demo         сделать папку программы с демонстрационным учебным заведением
  update       ключи обновлений и подписанные сведения о выпуске
  sql          права SQL Server, нужные входу рабочих станций студентов
  room         места аудитории на доске и раздел [room] места
  workstation  сделать сеанс экзамена сеансом учётной записи по умолчанию (от имени root на рабочей станции)
Параметры каждой команды: quizorium-tool КОМАНДА --help. Версия: quizorium-tool --version.
Коды завершения: 0 — выполнено, 1 — не удалось, 2 — ошибка в аргументах.)";

QString version()
{
    return QStringLiteral("quizorium-tool %1.%2.%3.%4")
        .arg(QUIZ_VERSION_MAJOR)
        .arg(QUIZ_VERSION_MINOR)
        .arg(QUIZ_VERSION_PATCH)
        .arg(QUIZ_VERSION_TWEAK);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);
    const QStringList rest = args.mid(1);
    if (command == u"--help" || command == u"-h") {
        printOut(QString::fromUtf8(kUsage));
        return 0;
    }
    if (command == u"--version") {
        printOut(version());
        return 0;
    }
    const ToolEnvironment environment{QCoreApplication::applicationDirPath(), loadClientConfig()};
    // Only the commands that use the settings say what is wrong with them.
    const auto told = [&]() -> const ToolEnvironment & {
        for (const Outcome &problem : environment.config.problems)
            printErr(QStringLiteral("quizorium-tool: настройка клиента: ") + describe(problem));
        return environment;
    };
    if (command == u"cert")
        return runCertCommand(rest, told());
    if (command == u"query")
        return runQueryCommand(rest, told());
    if (command == u"draw")
        return runDrawCommand(rest, told());
    if (command == u"links")
        return runLinksCommand(rest, told());
    if (command == u"config")
        return runConfigCommand(rest, environment.config);
    if (command == u"journal")
        return runJournalCommand(rest);
    if (command == u"demo")
        return runDemoCommand(rest);
    if (command == u"update")
        return runUpdateCommand(rest);
    if (command == u"sql")
        return runSqlCommand(rest);
    if (command == u"room")
        return runRoomCommand(rest);
    if (command == u"workstation")
        return runWorkstationCommand(rest);
    return usageErrorOf("", command.isEmpty() ? QStringLiteral("не указана команда")
                                              : QStringLiteral("неизвестная команда %1").arg(command));
}
