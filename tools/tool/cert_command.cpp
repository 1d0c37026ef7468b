#include "cert_command.h"

#include "command_line.h"
#include "data/credentials_file.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <grp.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

const char kUsage[] = R"(usage:
  quizorium-tool cert write FILE --server S --port N --database D --login L
      Writes a credentials file. The password is read from standard input (one line).
      Run as root where the group quizorium exists (the student package makes it), the file
      gets owner root, group quizorium and mode 0640: only the exam accounts read it.
  quizorium-tool cert show FILE
      Prints what the client reads from a credentials file; the password is never shown.
      Exit status 0 when the file reads without error, else 1.)";

int usageError(const QString &message)
{
    printErr(QStringLiteral("quizorium-tool cert: %1").arg(message));
    printErr(QString::fromLatin1(kUsage));
    return kExitUsage;
}

// One line from standard input, without echo when it is a terminal.
QString readPassword()
{
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::fputs("Пароль: ", stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    QTextStream in(stdin);
    in.setEncoding(QStringConverter::Utf8);
    QString line = in.readLine();
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    if (line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

// Who may read the file now, and why it is not the exam accounts' group alone when it is not.
void reportAccess(const QString &file, bool grouped, bool root)
{
    struct stat info = {};
    if (stat(QFile::encodeName(file).constData(), &info) != 0)
        return;
    const group *owners = getgrgid(info.st_gid);
    printOut(QStringLiteral("Файл %1: группа %2, права %3.")
                 .arg(file, owners ? QString::fromLocal8Bit(owners->gr_name) : QString::number(info.st_gid),
                      QString::number(info.st_mode & 07777, 8).rightJustified(4, u'0')));
    if (grouped)
        return;
    if (root)
        printOut(QStringLiteral("Группы %1 на этом компьютере нет (её создаёт пакет quizorium-student): файл "
                                "записан с группой и правами по умолчанию.")
                     .arg(QLatin1String(kCredentialsGroup)));
    else
        printOut(QStringLiteral("Запуск не от имени root: файл записан с группой и правами по умолчанию. На рабочей "
                                "станции запишите файл через sudo, тогда его прочитают только учётные записи "
                                "группы %1.")
                     .arg(QLatin1String(kCredentialsGroup)));
}

int writeCommand(const ParsedArgs &a)
{
    const QStringList required{QStringLiteral("server"), QStringLiteral("port"), QStringLiteral("database"),
                               QStringLiteral("login")};
    if (a.positional.size() != 1)
        return usageError(QStringLiteral("write needs exactly one FILE"));
    for (const auto &name : required)
        if (!a.option(name))
            return usageError(QStringLiteral("missing --%1").arg(name));
    bool portOk = false;
    Credentials cert;
    cert.PP = a.option(QStringLiteral("port"))->toInt(&portOk);
    if (!portOk || cert.PP < 0 || cert.PP > 65535)
        return usageError(QStringLiteral("--port must be a number from 0 to 65535"));
    cert.S = *a.option(QStringLiteral("server"));
    cert.D = *a.option(QStringLiteral("database"));
    cert.L = *a.option(QStringLiteral("login"));
    cert.P = readPassword();
    const bool root = geteuid() == 0;
    const group *readers = root ? getgrnam(kCredentialsGroup) : nullptr;
    const QString file = a.positional.first();
    const QString error =
        writeCredentialsFile(file, cert, readers ? std::optional<gid_t>(readers->gr_gid) : std::nullopt);
    if (!error.isEmpty()) {
        printErr(error);
        return kExitFailed;
    }
    reportAccess(file, readers != nullptr, root);
    return 0;
}

int showCommand(const ParsedArgs &a)
{
    if (a.positional.size() != 1)
        return usageError(QStringLiteral("show needs exactly one FILE"));
    const Credentials cert = readCredentialsFile(a.positional.first());
    printOut(QStringLiteral("nError: %1").arg(cert.status));
    printOut(QStringLiteral("S: %1").arg(cert.S));
    printOut(QStringLiteral("PP: %1").arg(cert.PP));
    printOut(QStringLiteral("D: %1").arg(cert.D));
    printOut(QStringLiteral("L: %1").arg(cert.L));
    printOut(QStringLiteral("P: (hidden)"));
    return cert.status == 0 ? 0 : kExitFailed;
}

} // namespace

int runCertCommand(const QStringList &args)
{
    ParsedArgs parsed;
    const QStringList valueOptions{QStringLiteral("server"), QStringLiteral("port"), QStringLiteral("database"),
                                   QStringLiteral("login")};
    if (const auto error = parseArgs(args.mid(1), valueOptions, parsed))
        return usageError(*error);
    const QString verb = args.value(0);
    if (parsed.help || verb == u"--help" || verb == u"-h") {
        printOut(QString::fromLatin1(kUsage));
        return 0;
    }
    if (verb == u"write")
        return writeCommand(parsed);
    if (verb == u"show") {
        if (!parsed.options.empty())
            return usageError(QStringLiteral("show takes no options"));
        return showCommand(parsed);
    }
    return usageError(verb.isEmpty() ? QStringLiteral("missing subcommand")
                                     : QStringLiteral("unknown subcommand %1").arg(verb));
}
