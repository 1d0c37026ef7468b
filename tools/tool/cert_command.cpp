#include "cert_command.h"

#include "command_line.h"
#include "data/connection.h"
#include "data/connection_string.h"
#include "data/credentials_file.h"
#include "data/database.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <grp.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

const char kUsage[] = R"(Использование:
  quizorium-tool cert write FILE --server S --port N --database D --login L
      Записывает файл учётных данных. Пароль читается со стандартного ввода (одна строка).
      Порт — от 1 до 65535 (для встроенной базы, --server sqlite, не используется: можно 0).
      Значения, которые драйвер ODBC этого компьютера не передаст серверу без искажения
      (для FreeTDS — одновременно «}» и «;»), не записываются.
      От имени root там, где есть группа quizorium (её создаёт пакет quizorium-student), файл
      получает владельца root, группу quizorium и права 0640: его читают только учётные записи
      экзамена.
  quizorium-tool cert show FILE
      Выводит то, что клиент прочитает из файла учётных данных; пароль не показывается.
      Код завершения 0, когда файл читается без ошибок, иначе 1.)";

int usageError(const QString &message)
{
    return usageErrorOf("cert", message);
}

// One line from standard input, without echo when it is a terminal.
QString readPassword()
{
    // Piped input has no echo to switch off, so the prompt and the terminal calls are for a
    // terminal only. The prompt goes to stderr, which keeps it out of redirected output.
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
        // The saved settings must go back before returning, or the terminal would stay without
        // echo. The Enter that ended the line was not echoed either, hence the newline.
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    // At most one carriage return is dropped; spaces stay part of the password.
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

// Why the connection would not carry the credentials as given; empty when it would.
QString connectionProblem(const Credentials &cert, const SqlServerDriver &driver)
{
    if (cert.S.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0)
        return {};
    try {
        sqlServerConnectionString(cert, driver.name, driver.trustServerCertificate);
    } catch (const DatabaseError &e) {
        return e.own ? describe(*e.own) : e.message;
    }
    return {};
}

int writeCommand(const ParsedArgs &a, const ToolEnvironment &environment)
{
    const QStringList required{QStringLiteral("server"), QStringLiteral("port"), QStringLiteral("database"),
                               QStringLiteral("login")};
    if (a.positional.size() != 1)
        return usageError(QStringLiteral("write: укажите один файл"));
    for (const auto &name : required)
        if (!a.option(name))
            return usageError(QStringLiteral("write: не указан --%1").arg(name));
    bool portOk = false;
    Credentials cert;
    cert.S = *a.option(QStringLiteral("server"));
    cert.D = *a.option(QStringLiteral("database"));
    cert.L = *a.option(QStringLiteral("login"));
    cert.PP = a.option(QStringLiteral("port"))->toInt(&portOk);
    // The embedded database takes no port; a server is reached on 1 to 65535 only.
    const int lowest = cert.S.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0 ? 0 : 1;
    if (!portOk || cert.PP < lowest || cert.PP > 65535)
        return usageError(QStringLiteral("--port: ожидается число от %1 до 65535").arg(lowest));
    // The password is checked below, once read: a failure never names it.
    if (const QString problem = connectionProblem(cert, sqlServerDriverOf(environment.config)); !problem.isEmpty())
        return usageError(problem);
    cert.P = readPassword();
    if (const QString problem = connectionProblem(cert, sqlServerDriverOf(environment.config)); !problem.isEmpty()) {
        printErr(QStringLiteral("quizorium-tool cert: пароль: ") + problem);
        return kExitFailed;
    }
    const bool root = geteuid() == 0;
    const group *readers = root ? getgrnam(kCredentialsGroup) : nullptr;
    const QString file = a.positional.first();
    const Status written =
        writeCredentialsFile(file, cert, readers ? std::optional<gid_t>(readers->gr_gid) : std::nullopt);
    if (!written) {
        printErr(describe(written.failure()));
        return kExitFailed;
    }
    reportAccess(file, readers != nullptr, root);
    return 0;
}

int showCommand(const ParsedArgs &a)
{
    if (a.positional.size() != 1)
        return usageError(QStringLiteral("show: укажите один файл"));
    const CredentialsReading read = readCredentialsFields(a.positional.first());
    // The workstation's own numbers for how the read went: 0 read, -1 no file, -2 damaged.
    const int nError = !read.failure ? 0 : read.failure->code == OutcomeCode::CredentialsFileMissing ? -1 : -2;
    const Credentials &cert = read.values;
    printOut(QStringLiteral("nError: %1").arg(nError));
    printOut(QStringLiteral("S: %1").arg(cert.S));
    printOut(QStringLiteral("PP: %1").arg(cert.PP));
    printOut(QStringLiteral("D: %1").arg(cert.D));
    printOut(QStringLiteral("L: %1").arg(cert.L));
    printOut(QStringLiteral("P: (скрыт)"));
    return read.failure ? kExitFailed : 0;
}

} // namespace

int runCertCommand(const QStringList &args, const ToolEnvironment &environment)
{
    ParsedArgs parsed;
    const QStringList valueOptions{QStringLiteral("server"), QStringLiteral("port"), QStringLiteral("database"),
                                   QStringLiteral("login")};
    if (const auto error = parseArgs(args.mid(1), valueOptions, parsed))
        return usageError(*error);
    const QString verb = args.value(0);
    if (parsed.help || verb == u"--help" || verb == u"-h") {
        printOut(QString::fromUtf8(kUsage));
        return 0;
    }
    if (verb == u"write")
        return writeCommand(parsed, environment);
    if (verb == u"show") {
        if (!parsed.options.empty())
            return usageError(QStringLiteral("show: параметры не нужны"));
        return showCommand(parsed);
    }
    return usageError(verb.isEmpty() ? QStringLiteral("не указана подкоманда (write или show)")
                                     : QStringLiteral("неизвестная подкоманда %1").arg(verb));
}
