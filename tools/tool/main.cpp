// quizorium-tool: the operator's tool beside the client in the program folder.

#include "cert_command.h"
#include "command_line.h"
#include "demo_command.h"
#include "draw_command.h"
#include "journal_command.h"
#include "links_command.h"
#include "query_command.h"
#include "sql_command.h"
#include "update_command.h"
#include "workstation_command.h"

#include <QCoreApplication>

namespace {

const char kUsage[] = R"(usage: quizorium-tool COMMAND [ARGS]
commands:
  cert    write and inspect credentials files (Student.cert)
  query   run a reading statement of the client and print its rows
  demo    make a program folder on the demo institution
  update  make update keys, and signed update information for a release
  journal show the unfinished, waiting and set-aside tests of this workstation account, or clear a set-aside one
  draw    draw a discipline's test as the client would, or check that every bank can make one
  links   print the zones of a question document, or check every question of a bank
  sql     print the SQL Server rights the student workstations' login needs
  workstation  make an account's default session the exam kiosk (run as root on the workstation)
Run quizorium-tool COMMAND --help for the arguments of a command.)";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);
    if (command == u"--help" || command == u"-h") {
        printOut(QString::fromLatin1(kUsage));
        return 0;
    }
    if (command == u"cert")
        return runCertCommand(args.mid(1));
    if (command == u"update")
        return runUpdateCommand(args.mid(1));
    if (command == u"demo")
        return runDemoCommand(args.mid(1));
    if (command == u"journal")
        return runJournalCommand(args.mid(1));
    if (command == u"draw")
        return runDrawCommand(args.mid(1), QCoreApplication::applicationDirPath());
    if (command == u"links")
        return runLinksCommand(args.mid(1), QCoreApplication::applicationDirPath());
    if (command == u"sql")
        return runSqlCommand(args.mid(1));
    if (command == u"workstation")
        return runWorkstationCommand(args.mid(1));
    if (command == u"query")
        return runQueryCommand(args.mid(1), QCoreApplication::applicationDirPath());
    printErr(command.isEmpty() ? QStringLiteral("quizorium-tool: missing command")
                               : QStringLiteral("quizorium-tool: unknown command %1").arg(command));
    printErr(QString::fromLatin1(kUsage));
    return kExitUsage;
}
