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

const char kUsage[] = R"(usage:
  quizorium-tool update keygen [--force] KEYFILE
      Makes an Ed25519 key pair: the private key (hex) goes to KEYFILE, created readable by its
      owner only; the public key (hex) to KEYFILE.pub and to standard output. Build the client
      with -DQUIZ_UPDATE_PUBLIC_KEY=<that public key>. An existing KEYFILE is replaced only with
      --force: every installed client would refuse the releases of a new key.
  quizorium-tool update make-info --version V --base-url URL --key KEYFILE FOLDER INFOFILE
      Lists every file of FOLDER (the release) with version V, size, SHA-256, whether it is
      executable, and the address URL + file name, writes INFOFILE and signs it into INFOFILE.sig.
      Refuses a release holding a credentials file or a signing key (by name or by content):
      make it from the stripped install tree (cmake --install ... --strip), not from build/bin.
  quizorium-tool update sign --key KEYFILE FILE
      Signs FILE into FILE.sig.)";

int usageError(const QString &message)
{
    printErr(QStringLiteral("quizorium-tool update: %1").arg(message));
    printErr(QString::fromLatin1(kUsage));
    return kExitUsage;
}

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
    const QByteArray target = QFile::encodeName(path);
    const QByteArray partial = target + ".new-" + QByteArray::number(QRandomGenerator::system()->generate(), 16);
    const int fd = ::open(partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    if (fd >= 0)
        ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(partial.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(partial.constData());
        printErr(QStringLiteral("Не удалось записать файл %1").arg(QDir::toNativeSeparators(path)));
    }
    return ok;
}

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

bool signInto(const QByteArray &key, const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        printErr(QStringLiteral("Не удалось прочитать файл %1").arg(QDir::toNativeSeparators(file)));
        return false;
    }
    return writeFile(file + QStringLiteral(".sig"), signMessage(key, f.readAll()));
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
        printOut(QString::fromLatin1(kUsage));
        return 0;
    }
    if (verb == u"keygen") {
        if (a.positional.size() != 1)
            return usageError(QStringLiteral("keygen needs KEYFILE"));
        if (QFileInfo::exists(a.positional[0]) && !a.flags.contains(QStringLiteral("force"))) {
            printErr(
                QStringLiteral("quizorium-tool update: %1 exists; the clients built with its public key accept only "
                               "releases signed by it. Give --force to replace it anyway.")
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
            return usageError(QStringLiteral("sign needs --key KEYFILE and FILE"));
        const auto key = readKey(*a.option(QStringLiteral("key")));
        return key && signInto(*key, a.positional[0]) ? 0 : kExitFailed;
    }
    if (verb == u"make-info") {
        if (a.positional.size() != 2 || !a.option(QStringLiteral("version")) || !a.option(QStringLiteral("base-url")) ||
            !a.option(QStringLiteral("key")))
            return usageError(QStringLiteral("make-info needs --version, --base-url, --key, FOLDER and INFOFILE"));
        const auto version = parseVersion(*a.option(QStringLiteral("version")));
        if (!version)
            return usageError(QStringLiteral("the version is four numbers, e.g. 1.0.0.1"));
        const auto key = readKey(*a.option(QStringLiteral("key")));
        if (!key)
            return kExitFailed;
        UpdateInfo info;
        info.version = *version;
        const QDir folder(a.positional[0]);
        QString base = *a.option(QStringLiteral("base-url"));
        if (!base.endsWith(u'/'))
            base += u'/';
        bool secrets = false;
        for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
            QFile f(folder.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) {
                printErr(QStringLiteral("Не удалось прочитать файл %1").arg(QDir::toNativeSeparators(f.fileName())));
                return kExitFailed;
            }
            const QByteArray bytes = f.readAll();
            if (const QString why = secretInRelease(name, bytes, *a.option(QStringLiteral("key"))); !why.isEmpty()) {
                printErr(
                    QStringLiteral("Файл %1 нельзя публиковать: %2.").arg(QDir::toNativeSeparators(f.fileName()), why));
                secrets = true;
                continue;
            }
            info.files.append(
                {name, *version, bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256),
                 QUrl(base + QString::fromLatin1(QUrl::toPercentEncoding(name))), QFileInfo(f).isExecutable()});
        }
        if (secrets) {
            printErr(
                QStringLiteral("Выпуск не создан: уберите эти файлы из папки выпуска. Её собирает cmake --install "
                               "build --prefix DIR --component student --strip (папка DIR/opt/quizorium-student)."));
            return kExitFailed;
        }
        if (info.files.isEmpty())
            return usageError(QStringLiteral("the release folder holds no files"));
        const QString infoFile = a.positional[1];
        return writeFile(infoFile, writeUpdateInfo(info)) && signInto(*key, infoFile) ? 0 : kExitFailed;
    }
    return usageError(verb.isEmpty() ? QStringLiteral("missing subcommand")
                                     : QStringLiteral("unknown subcommand %1").arg(verb));
}
