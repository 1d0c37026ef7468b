#include "update_command.h"

#include "command_line.h"
#include "release_check.h"
#include "update/update_info.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char kUsage[] = R"(Использование:
  quizorium-tool update keygen [--force] KEYFILE
      Создаёт пару ключей Ed25519: закрытый ключ (hex) — в KEYFILE, доступный только владельцу;
      открытый (hex) — в KEYFILE.pub и на стандартный вывод. Укажите открытый ключ в public_key
      раздела [update] файла /etc/quizorium-student/client.conf рабочих станций или соберите
      клиент с -DQUIZ_UPDATE_PUBLIC_KEY=<открытый ключ>. Существующий KEYFILE заменяется только
      с --force: установленные клиенты отвергнут выпуски, подписанные новым ключом.
  quizorium-tool update make-info --version V --base-url URL --key KEYFILE FOLDER INFOFILE
      Перечисляет каждый файл папки FOLDER (выпуска) с версией V, размером, SHA-256, признаком
      исполняемого файла и адресом URL + имя файла, записывает INFOFILE и подписывает его в
      INFOFILE.sig, затем выводит, что записано и какой файл куда выложить. URL начинается с
      https:// (http:// — только к этому компьютеру): другой адрес рабочие станции отвергнут.
      Отказывается, если в выпуске есть файл учётных данных или ключ подписи (по имени или по
      содержимому): собирайте выпуск из установленного дерева без отладочных данных
      (cmake --install ... --strip), а не из build/bin.
  quizorium-tool update sign --key KEYFILE FILE
      Подписывает FILE в FILE.sig.)";

int usageError(const QString &message)
{
    return usageErrorOf("update", message);
}

// QSaveFile writes to a temporary file and puts it in place only at commit, so after a failure an
// earlier file of that name is still whole. A short write counts as a failure too.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        printErr(QStringLiteral("Не удалось записать файл %1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return true;
}

// A secret: created with mode 0600 from its first byte, under a new name renamed into place.
bool writePrivateFile(const QString &path, const QByteArray &bytes)
{
    // The calls below are the system's own and take bytes, so the path is first converted to the
    // encoding of file names.
    const QByteArray target = QFile::encodeName(path);
    // The random suffix keeps two runs apart. The new file lies beside the target because rename
    // cannot move a file across file systems.
    const QByteArray partial = target + ".new-" + QByteArray::number(QRandomGenerator::system()->generate(), 16);
    // O_EXCL refuses a name that already exists and O_NOFOLLOW a symbolic link, so the key goes
    // into a file made by this very call, with mode 0600 from the start.
    const int fd = ::open(partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // The steps depend on each other from left to right. A write that stores fewer bytes than
    // asked is a failure and is not continued. fsync comes before the rename so that the final
    // name does not come to stand for data that has not reached the disk.
    bool ok = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    // close stands before ok in the condition so that it runs even after a failed write; its own
    // error counts as well, since it can report a late write failure.
    if (fd >= 0)
        ok = ::close(fd) == 0 && ok;
    // The target is replaced in one step and only after everything before it succeeded; until then
    // an old key stays as it was.
    ok = ok && ::rename(partial.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(partial.constData());
        printErr(QStringLiteral("Не удалось записать файл %1").arg(QDir::toNativeSeparators(path)));
    }
    return ok;
}

// Gives the key as raw bytes, or nothing once the reason is printed. The file holds hex: 64 digits
// make the required 32 bytes, and trimmed removes the line break that keygen adds.
std::optional<QByteArray> readKey(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        printErr(QStringLiteral("Не удалось прочитать ключ %1").arg(QDir::toNativeSeparators(path)));
        return std::nullopt;
    }
    const QByteArray key = QByteArray::fromHex(f.readAll().trimmed());
    if (key.size() != 32) {
        printErr(QStringLiteral("Файл %1 не содержит закрытого ключа").arg(QDir::toNativeSeparators(path)));
        return std::nullopt;
    }
    return key;
}

// Signs the bytes as they are on disk, so any later change to the file, even of a line ending,
// needs a new signature.
bool signInto(const QByteArray &key, const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        printErr(QStringLiteral("Не удалось прочитать файл %1").arg(QDir::toNativeSeparators(file)));
        return false;
    }
    return writeFile(file + QStringLiteral(".sig"), signMessage(key, f.readAll()));
}

// What make-info wrote, and what the operator uploads where.
QString writtenRelease(const UpdateInfo &info, const QString &infoFile)
{
    QStringList lines{
        QStringLiteral("Записаны сведения об обновлении до версии %1: %2 и их подпись %2.sig.")
            .arg(info.version.toString(), QDir::toNativeSeparators(infoFile)),
        QStringLiteral("Выложите оба файла по адресу обновления рабочих станций, а файлы выпуска — каждый по "
                       "своему адресу (имя, размер в байтах, адрес):")};
    for (const UpdateFile &f : info.files)
        lines << QStringLiteral("  %1\t%2\t%3").arg(f.name).arg(f.size).arg(f.url.toString());
    return lines.join(u'\n');
}

} // namespace

int runUpdateCommand(const QStringList &args)
{
    ParsedArgs a;
    if (const auto error =
            parseArgs(args.mid(1), {QStringLiteral("version"), QStringLiteral("base-url"), QStringLiteral("key")}, a,
                      {QStringLiteral("force")}))
        return usageError(*error);
    const QString verb = args.value(0);
    if (a.help || verb == u"--help" || verb == u"-h") {
        printOut(QString::fromUtf8(kUsage));
        return 0;
    }
    if (verb == u"keygen") {
        if (a.positional.size() != 1)
            return usageError(QStringLiteral("keygen: укажите KEYFILE"));
        if (QFileInfo::exists(a.positional[0]) && !a.flags.contains(QStringLiteral("force"))) {
            printErr(QStringLiteral("quizorium-tool update: %1 уже есть; клиенты с его открытым ключом примут только "
                                    "выпуски, подписанные им. Чтобы всё же заменить его, укажите --force.")
                         .arg(QDir::toNativeSeparators(a.positional[0])));
            return kExitFailed;
        }
        QByteArray key(32, '\0');
        QRandomGenerator::system()->generate(key.begin(), key.end());
        const QByteArray pub = publicKeyOf(key).toHex();
        if (!writePrivateFile(a.positional[0], key.toHex() + '\n') ||
            !writeFile(a.positional[0] + QStringLiteral(".pub"), pub + '\n'))
            return kExitFailed;
        printOut(QString::fromLatin1(pub));
        return 0;
    }
    if (verb == u"sign") {
        if (a.positional.size() != 1 || !a.option(QStringLiteral("key")))
            return usageError(QStringLiteral("sign: нужны --key KEYFILE и FILE"));
        const auto key = readKey(*a.option(QStringLiteral("key")));
        return key && signInto(*key, a.positional[0]) ? 0 : kExitFailed;
    }
    if (verb == u"make-info") {
        if (a.positional.size() != 2 || !a.option(QStringLiteral("version")) || !a.option(QStringLiteral("base-url")) ||
            !a.option(QStringLiteral("key")))
            return usageError(QStringLiteral("make-info: нужны --version, --base-url, --key, FOLDER и INFOFILE"));
        const auto version = parseVersion(*a.option(QStringLiteral("version")));
        if (!version)
            return usageError(QStringLiteral("--version: версия — четыре числа, например 1.0.0.1"));
        const auto base = releaseBaseUrl(*a.option(QStringLiteral("base-url")));
        if (!base)
            return usageError(QStringLiteral("--base-url: ") + describe(base.failure()));
        const auto key = readKey(*a.option(QStringLiteral("key")));
        if (!key)
            return kExitFailed;
        UpdateInfo info;
        info.version = *version;
        const QDir folder(a.positional[0]);
        bool secrets = false;
        // A release is one flat folder: what it would hide (a dot file, a subfolder) is never skipped
        // in silence, since an operator uploads the folder as it is.
        for (const QString &name :
             folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
            const QFileInfo entry(folder.filePath(name));
            if (!entry.isFile() || name.startsWith(u'.')) {
                printErr(describe({OutcomeCode::UpdateReleaseNotFlat, {QDir::toNativeSeparators(entry.filePath())}}));
                secrets = true;
                continue;
            }
            QFile f(folder.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) {
                printErr(QStringLiteral("Не удалось прочитать файл %1").arg(QDir::toNativeSeparators(f.fileName())));
                return kExitFailed;
            }
            const QByteArray bytes = f.readAll();
            if (auto why = secretInRelease(name, bytes, *a.option(QStringLiteral("key")))) {
                Outcome refused(OutcomeCode::UpdateReleaseFileRefused, {QDir::toNativeSeparators(f.fileName())});
                refused.causes.push_back(std::move(*why));
                printErr(describe(refused));
                secrets = true;
                continue;
            }
            info.files.append(
                {name, *version, bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256),
                 QUrl(*base + QString::fromLatin1(QUrl::toPercentEncoding(name))), QFileInfo(f).isExecutable()});
        }
        if (secrets) {
            printErr(describe(Outcome(OutcomeCode::UpdateReleaseNotMade)));
            return kExitFailed;
        }
        if (info.files.isEmpty())
            return failureOf("update", describe(Outcome(OutcomeCode::UpdateReleaseEmpty)));
        const QString infoFile = a.positional[1];
        if (!writeFile(infoFile, writeUpdateInfo(info)) || !signInto(*key, infoFile))
            return kExitFailed;
        printOut(writtenRelease(info, infoFile));
        return 0;
    }
    return usageError(verb.isEmpty() ? QStringLiteral("не указана подкоманда (keygen, make-info или sign)")
                                     : QStringLiteral("неизвестная подкоманда %1").arg(verb));
}
