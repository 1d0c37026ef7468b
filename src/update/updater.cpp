#include "updater.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "update_install.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kTransferTimeoutMs = 30000;

QNetworkRequest request(const QUrl &url)
{
    QNetworkRequest r(url);
    r.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quizorium-Student-Update"));
    r.setTransferTimeout(kTransferTimeoutMs);
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return r;
}

QByteArray sha256Of(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result();
}

} // namespace

Updater::Updater(QUrl infoUrl, QByteArray publicKey, QString programFolder, Version current, QObject *parent)
    : QObject(parent), infoUrl_(std::move(infoUrl)), publicKey_(std::move(publicKey)),
      folder_(QDir(programFolder).absolutePath()), current_(current), network_(new QNetworkAccessManager(this))
{
}

Updater::~Updater() = default;

void Updater::cancel()
{
    cancelled_ = true;
    if (reply_)
        reply_->abort();
}

std::optional<QByteArray> Updater::fetch(const QUrl &url)
{
    QNetworkReply *reply = network_->get(request(url));
    reply_ = reply;
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
        return std::nullopt;
    return reply->readAll();
}

bool Updater::download(const QUrl &url, const QString &name, const QString &path, qint64 size)
{
    // A new file of our own: never one planted under the name, never through a link.
    const QByteArray native = QFile::encodeName(path);
    ::unlink(native.constData());
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    QNetworkReply *reply = network_->get(request(url));
    reply_ = reply;
    bool writeFailed = false;
    connect(reply, &QNetworkReply::readyRead, this, [&] {
        // No more than the signed size: a server sending on and on does not fill the disk.
        if (file.write(reply->readAll()) < 0 || file.size() > size) {
            writeFailed = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [&](qint64 received, qint64 total) { Q_EMIT fileProgress(name, received, total < 0 ? 0 : total); });
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    if (!writeFailed)
        file.write(reply->readAll());
    const bool whole = !writeFailed && file.size() <= size;
    file.close();
    reply->deleteLater();
    return reply->error() == QNetworkReply::NoError && whole;
}

QString programFolderRefusal(const QString &folder)
{
    // The installed layout belongs to root: a student's account cannot replace its files.
    const QFileInfo info(folder);
    if (!info.isDir() || ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("папка программы %1 недоступна для записи. Обновление должен установить администратор "
                              "(или менеджер пакетов)")
            .arg(QDir::toNativeSeparators(folder));
    return {};
}

Updater::Outcome Updater::run()
{
    cancelled_ = false;
    if (infoUrl_.isEmpty())
        return {Result::NotConfigured, {}};
    if (!isAcceptedUpdateUrl(infoUrl_))
        return {Result::Rejected, QStringLiteral("адрес обновления должен начинаться с https://")};
    const auto refused = [this]() -> QString {
        const QString folder = programFolderRefusal(folder_);
        return !folder.isEmpty() ? folder : refusal ? refusal() : QString();
    };
    if (const QString why = refused(); !why.isEmpty())
        return {Result::NotAllowed, why};
    const auto text = fetch(infoUrl_);
    if (cancelled_)
        return {Result::Cancelled, {}};
    if (!text)
        return {Result::NothingNew, {}};
    const auto signature = fetch(signatureUrl(infoUrl_));
    if (cancelled_)
        return {Result::Cancelled, {}};
    if (!signature || !verifySignature(publicKey_, *text, *signature))
        return {Result::Rejected, QStringLiteral("сведения об обновлении не подписаны ключом колледжа")};
    QString error;
    const auto info = parseUpdateInfo(*text, error);
    if (!info)
        return {Result::Rejected, error};
    if (info->version <= current_)
        return {Result::NothingNew, {}};

    // Everything is downloaded and checked before anything is replaced.
    QList<StagedFile> staged;
    const auto discard = [&] {
        for (const StagedFile &f : staged)
            QFile::remove(f.downloaded);
        if (!staged.isEmpty())
            QFile::remove(QDir(folder_).filePath(kInstallMarker));
    };
    for (const UpdateFile &f : info->files) {
        if (!isAcceptedUpdateUrl(f.url)) {
            discard();
            return {Result::Rejected, QStringLiteral("файл \"%1\" предлагается не по https").arg(f.name)};
        }
        const QString temporary = QDir(folder_).filePath(f.name + QStringLiteral(".download"));
        staged.append({f.name, temporary, f.executable});
        // A crash from here on leaves a marker: the next start removes what came.
        if (!markDownloading(folder_, staged)) {
            discard();
            return {Result::Failed,
                    QStringLiteral("в папку программы нельзя записать; установленная программа не изменена")};
        }
        const bool arrived = download(f.url, f.name, temporary, f.size);
        if (cancelled_) {
            discard();
            return {Result::Cancelled, {}};
        }
        if (!arrived) {
            discard();
            return {
                Result::Failed,
                QStringLiteral("загрузка файла \"%1\" прервалась; установленная программа не изменена").arg(f.name)};
        }
        if (QFileInfo(temporary).size() != f.size || sha256Of(temporary) != f.sha256) {
            discard();
            return {Result::Rejected, QStringLiteral("файл \"%1\" не совпадает с подписанным описанием").arg(f.name)};
        }
    }
    // A student may have signed in while the files came.
    if (const QString why = refused(); !why.isEmpty() || cancelled_) {
        discard();
        return cancelled_ ? Outcome{Result::Cancelled, {}} : Outcome{Result::NotAllowed, why};
    }
    if (const QString failed = installStaged(folder_, staged); !failed.isEmpty()) {
        discard();
        return {Result::Failed, failed + QStringLiteral("; установленная программа не изменена")};
    }
    return {Result::Installed, {}};
}
