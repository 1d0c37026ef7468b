#include "workstation_command.h"

#include "command_line.h"
#include "data/credentials_file.h"
#include "system_files.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <unistd.h>

namespace {

const char kUsage[] = R"(Использование:
  quizorium-tool workstation kiosk --account NAME [--root DIR]
      Делает сеанс экзамена («Квизориум: экзамен», киоск с одним клиентом) сеансом по умолчанию
      учётной записи NAME для LightDM и GDM: Session и XSession в
      /var/lib/AccountsService/users/NAME (прочие ключи сохраняются), Session в ~NAME/.dmrc; и
      добавляет NAME в группу quizorium, которой одной можно читать Student.cert. Запускайте от
      имени root на рабочей станции, где установлен quizorium-student (он создаёт группу и
      сеанс). Выводит, что изменено и что остаётся сделать оператору.
      --root DIR  система в DIR вместо / (смонтированный диск или образ; ссылки в ней
                  раскрываются внутри DIR, никогда за его пределы); без прав root — только так.
      Коды завершения: 0 — выполнено, 1 — не удалось, 2 — ошибка в аргументах. Учётная запись,
      группа и файлы проверяются до любых изменений; о более поздней ошибке сказано после
      перечня уже сделанного.)";

const QByteArray kSession = QByteArrayLiteral("quizorium-exam");

int usageError(const QString &message)
{
    return usageErrorOf("workstation", message);
}

int failed(const QString &message)
{
    printErr(message);
    return kExitFailed;
}

// The names useradd accepts by default (NAME_REGEX of adduser); nothing else reaches a path.
bool isAccountName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("\\A[a-z_][a-z0-9_-]*\\$?\\z"));
    return name.size() <= 32 && pattern.match(name).hasMatch();
}

QString local(const QByteArray &bytes)
{
    return QString::fromLocal8Bit(bytes);
}

// The session in the account's AccountsService file (LightDM and GDM read it; GDM's key for an
// X11 session is XSession).
QString setAccountsServiceSession(const Folder &system, const PasswdEntry &account, bool asRoot, QStringList &changed)
{
    // The daemon keeps this folder to root: the files hold other accounts' settings.
    const Folder folder(system, "var/lib/AccountsService/users", 0700);
    if (!folder.isOpen())
        return folder.error();
    QString error;
    const auto old = readFileIn(folder, account.name, error);
    if (!old)
        return error;
    const QByteArray text = withIniKeys(old->bytes, "User", {{"Session", kSession}, {"XSession", kSession}});
    error = replaceFileIn(folder, account.name, text, 0600, asRoot ? std::optional<FileOwner>({0, 0}) : std::nullopt);
    if (!error.isEmpty())
        return error;
    changed << QStringLiteral("%1/%2: [User] Session=%3, XSession=%3 (%4); права 0600%5.")
                   .arg(local(folder.path()), local(account.name), local(kSession),
                        old->exists ? QStringLiteral("прочие ключи сохранены") : QStringLiteral("файл создан"),
                        asRoot ? QStringLiteral(", владелец root") : QString());
    return {};
}

// ~/.dmrc for LightDM setups that read it. The home folder is the account's: a name in it may be
// a link it planted, so nothing there is followed.
QString setDmrcSession(const Folder &system, const PasswdEntry &account, bool asRoot, QStringList &changed)
{
    const Folder folder(system, account.home);
    if (!account.home.startsWith('/') || !folder.isOpen()) {
        changed << QStringLiteral("%1/.dmrc не записан: домашней папки нет; экран входа возьмёт сеанс из "
                                  "AccountsService.")
                       .arg(local(folder.path()));
        return {};
    }
    // Only the account's own folder: a home that names another (a link to /etc, say) is not
    // written into. .dmrc only backs up AccountsService, so its troubles are said, not fatal.
    const uid_t owner = folder.owner();
    if (owner != account.uid && (asRoot || owner != geteuid())) {
        changed << QStringLiteral("%1/.dmrc не записан: папка принадлежит не учётной записи %2; экран входа возьмёт "
                                  "сеанс из AccountsService.")
                       .arg(local(folder.path()), local(account.name));
        return {};
    }
    QString error;
    const auto old = readFileIn(folder, ".dmrc", error);
    if (old)
        error = replaceFileIn(folder, ".dmrc", withIniKeys(old->bytes, "Desktop", {{"Session", kSession}}), 0644,
                              asRoot ? std::optional<FileOwner>({account.uid, account.gid}) : std::nullopt);
    if (!error.isEmpty()) {
        changed << QStringLiteral("%1/.dmrc не записан (%2); экран входа возьмёт сеанс из AccountsService.")
                       .arg(local(folder.path()), error);
        return {};
    }
    changed << QStringLiteral("%1/.dmrc: [Desktop] Session=%2 (%3).")
                   .arg(local(folder.path()), local(kSession),
                        old->exists ? QStringLiteral("прочие ключи сохранены") : QStringLiteral("файл создан"));
    return {};
}

// The group file given by name in etc with the account among the group's members; the file keeps
// its mode and owner. A gshadow without the group is left alone.
QString addToGroupIn(const Folder &etc, const QByteArray &fileName, const QByteArray &content, const FileContent &old,
                     const PasswdEntry &account, bool asRoot, QStringList &changed)
{
    const QString path = local(etc.path() + '/' + fileName);
    bool already = false;
    const auto text = withGroupMember(content, kCredentialsGroup, account.name, already);
    if (!text)
        return {};
    if (already) {
        changed << QStringLiteral("%1: %2 уже в группе %3.")
                       .arg(path, local(account.name), QLatin1String(kCredentialsGroup));
        return {};
    }
    const QString error = replaceFileIn(etc, fileName, *text, old.mode,
                                        asRoot ? std::optional<FileOwner>({old.uid, old.gid}) : std::nullopt);
    if (error.isEmpty())
        changed << QStringLiteral("%1: %2 добавлен в группу %3.")
                       .arg(path, local(account.name), QLatin1String(kCredentialsGroup));
    return error;
}

// accounts-daemon keeps every account in memory and writes its file from there: restarted, it
// reads the session written above instead of writing the old one back later.
QString restartAccountsDaemon()
{
    QProcess systemctl;
    systemctl.start(QStringLiteral("/usr/bin/systemctl"),
                    {QStringLiteral("try-restart"), QStringLiteral("accounts-daemon.service")});
    if (systemctl.waitForFinished(30000) && systemctl.exitStatus() == QProcess::NormalExit && systemctl.exitCode() == 0)
        return QStringLiteral("служба accounts-daemon перезапущена (если работала), чтобы прочитать новый сеанс.");
    return QStringLiteral("службу accounts-daemon перезапустить не удалось: перезапустите её сами "
                          "(systemctl restart accounts-daemon) или перезагрузите станцию, иначе она может вернуть "
                          "прежний сеанс.");
}

void printOperatorDuties(const QString &name)
{
    printOut(QStringLiteral("Сделайте также сами:"));
    printOut(QStringLiteral("  - в BIOS/UEFI: загрузка только с внутреннего диска (без USB, сети и CD), пароль на "
                            "настройки прошивки;"));
    printOut(QStringLiteral("  - у учётной записи %1 не должно быть других сеансов: экран входа должен предлагать "
                            "только разрешённые сеансы (лишние файлы из /usr/share/xsessions и "
                            "/usr/share/wayland-sessions уберите);")
                 .arg(name));
    printOut(QStringLiteral("  - отключите автоматический вход в другие сеансы (autologin-session в LightDM, "
                            "AutomaticLogin в GDM) и вход студентов под другими учётными записями;"));
    printOut(QStringLiteral("  - проверьте: вход под %1 открывает только клиент, а его закрытие возвращает экран "
                            "входа.")
                 .arg(name));
}

int kioskCommand(const ParsedArgs &a)
{
    const auto name = a.option(QStringLiteral("account"));
    if (!name)
        return usageError(QStringLiteral("не указан --account NAME"));
    if (!isAccountName(*name))
        return usageError(QStringLiteral("«%1» не имя учётной записи: допустимы строчные латинские буквы, цифры, "
                                         "«_» и «-» (первой — буква или «_»), «$» в конце, до 32 символов.")
                              .arg(*name));
    const auto rootOption = a.option(QStringLiteral("root"));
    const bool asRoot = geteuid() == 0;
    if (!rootOption && !asRoot)
        return failed(QStringLiteral("Эта команда меняет системные файлы: запустите её от имени root (sudo)."));
    const Folder system(rootOption ? QFile::encodeName(QDir::cleanPath(QDir(*rootOption).absolutePath())) : "/");
    if (!system.isOpen())
        return failed(system.error());
    const QByteArray account = name->toLatin1();
    const Folder etc(system, "etc");
    if (!etc.isOpen())
        return failed(etc.error());
    const AccountFilesLock lock(etc);
    if (!lock.error().isEmpty())
        return failed(lock.error());
    QString error;
    const auto passwd = readFileIn(etc, "passwd", error);
    if (!passwd || !passwd->exists)
        return failed(error.isEmpty() ? QStringLiteral("Нет файла %1/passwd.").arg(local(etc.path())) : error);
    const auto entry = passwdEntry(passwd->bytes, account);
    if (!entry)
        return failed(QStringLiteral("Учётной записи %1 нет в %2/passwd: сначала создайте её (adduser %1).")
                          .arg(*name, local(etc.path())));
    if (entry->uid == 0)
        return failed(QStringLiteral("%1 — учётная запись с правами root (uid 0): экзамен под ней не проводят, "
                                     "создайте отдельную.")
                          .arg(*name));
    const auto group = readFileIn(etc, "group", error);
    if (!group || !group->exists)
        return failed(error.isEmpty() ? QStringLiteral("Нет файла %1/group.").arg(local(etc.path())) : error);
    // Lines ending in a carriage return are not what the system reads: a member added after one
    // would be no member.
    for (const auto &[file, content] : {std::pair{"passwd", &*passwd}, std::pair{"group", &*group}})
        if (content->bytes.contains('\r'))
            return failed(QStringLiteral("В файле %1/%2 строки кончаются возвратом каретки (CR, как в Windows): "
                                         "исправьте файл, прежде чем его менять.")
                              .arg(local(etc.path()), QLatin1String(file)));
    // An exam account with an administrator's rights would take the workstation out of the exam.
    static const QList<QByteArray> administrators{"root", "sudo", "wheel", "admin"};
    QList<QByteArray> joinedGroups = groupsOf(group->bytes, account, entry->gid);
    if (entry->gid == 0 && !joinedGroups.contains("root"))
        joinedGroups.prepend("root");
    for (const QByteArray &joined : joinedGroups)
        if (administrators.contains(joined))
            return failed(QStringLiteral("%1 состоит в группе администраторов %2: экзамен под ней не проводят, "
                                         "создайте отдельную учётную запись без прав администратора.")
                              .arg(*name, QString::fromUtf8(joined)));
    bool member = false;
    if (!withGroupMember(group->bytes, kCredentialsGroup, account, member))
        return failed(QStringLiteral("Группы %1 нет в %2/group: установите на станцию пакет quizorium-student "
                                     "(он создаёт группу и сеанс экзамена).")
                          .arg(QLatin1String(kCredentialsGroup), local(etc.path())));
    const auto gshadow = readFileIn(etc, "gshadow", error);
    if (!gshadow)
        return failed(error);

    QStringList changed;
    const auto report = [&](const QString &failure) {
        printOut(QStringLiteral("Изменено:"));
        for (const QString &line : changed)
            printOut(QStringLiteral("  ") + line);
        if (!failure.isEmpty())
            printErr(failure);
        return failure.isEmpty() ? 0 : kExitFailed;
    };
    for (const auto &step : {setAccountsServiceSession, setDmrcSession})
        if (const QString failure = step(system, *entry, asRoot, changed); !failure.isEmpty())
            return report(failure);
    if (const QString failure = addToGroupIn(etc, "group", group->bytes, *group, *entry, asRoot, changed);
        !failure.isEmpty())
        return report(failure);
    if (gshadow->exists)
        if (const QString failure = addToGroupIn(etc, "gshadow", gshadow->bytes, *gshadow, *entry, asRoot, changed);
            !failure.isEmpty())
            return report(failure);
    if (!rootOption)
        changed << restartAccountsDaemon();
    report({});
    printOut(QStringLiteral("Сеанс «Квизориум: экзамен» станет сеансом %1 со следующего входа.").arg(*name));
    printOperatorDuties(*name);
    return 0;
}

} // namespace

int runWorkstationCommand(const QStringList &args)
{
    ParsedArgs parsed;
    if (const auto error = parseArgs(args.mid(1), {QStringLiteral("account"), QStringLiteral("root")}, parsed))
        return usageError(*error);
    const QString verb = args.value(0);
    if (parsed.help || verb == u"--help" || verb == u"-h") {
        printOut(QString::fromUtf8(kUsage));
        return 0;
    }
    if (verb != u"kiosk")
        return usageError(verb.isEmpty() ? QStringLiteral("не указана подкоманда (kiosk)")
                                         : QStringLiteral("неизвестная подкоманда %1").arg(verb));
    if (!parsed.positional.isEmpty())
        return usageError(QStringLiteral("лишние аргументы: %1").arg(parsed.positional.join(u' ')));
    return kioskCommand(parsed);
}
