#include "updater.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <filesystem>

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

std::optional<QByteArray> Updater::fetch(const QUrl &url)
{
    QNetworkReply *reply = network_->get(request(url));
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
        return std::nullopt;
    return reply->readAll();
}

bool Updater::download(const QUrl &url, const QString &name, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QNetworkReply *reply = network_->get(request(url));
    bool writeFailed = false;
    connect(reply, &QNetworkReply::readyRead, this, [&] {
        if (file.write(reply->readAll()) < 0)
            writeFailed = true;
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [&](qint64 received, qint64 total) { Q_EMIT fileProgress(name, received, total < 0 ? 0 : total); });
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    file.write(reply->readAll());
    file.close();
    reply->deleteLater();
    return reply->error() == QNetworkReply::NoError && !writeFailed;
}

Updater::Outcome Updater::run()
{
    if (infoUrl_.isEmpty())
        return {Result::NothingNew, {}};
    if (!isAcceptedUpdateUrl(infoUrl_))
        return {Result::Rejected, QStringLiteral("адрес обновления должен начинаться с https://")};
    const auto text = fetch(infoUrl_);
    if (!text)
        return {Result::NothingNew, {}};
    const auto signature = fetch(signatureUrl(infoUrl_));
    if (!signature || !verifySignature(publicKey_, *text, *signature))
        return {Result::Rejected, QStringLiteral("сведения об обновлении не подписаны ключом колледжа")};
    QString error;
    const auto info = parseUpdateInfo(*text, error);
    if (!info)
        return {Result::Rejected, error};
    if (info->version <= current_)
        return {Result::NothingNew, {}};

    // Everything is downloaded and checked before anything is replaced.
    QStringList downloaded;
    const auto discard = [&] {
        for (const QString &path : downloaded)
            QFile::remove(path);
    };
    for (const UpdateFile &f : info->files) {
        if (!isAcceptedUpdateUrl(f.url)) {
            discard();
            return {Result::Rejected, QStringLiteral("файл \"%1\" предлагается не по https").arg(f.name)};
        }
        const QString temporary = QDir(folder_).filePath(f.name + QStringLiteral(".download"));
        downloaded << temporary;
        if (!download(f.url, f.name, temporary)) {
            discard();
            return {Result::Failed,
                    QStringLiteral("загрузка файла \"%1\" прервалась; установленная программа не изменена").arg(f.name)};
        }
        if (QFileInfo(temporary).size() != f.size || sha256Of(temporary) != f.sha256) {
            discard();
            return {Result::Rejected, QStringLiteral("файл \"%1\" не совпадает с подписанным описанием").arg(f.name)};
        }
    }
    for (int i = 0; i < info->files.size(); ++i) {
        const QString target = QDir(folder_).filePath(info->files[i].name);
        const QFileDevice::Permissions permissions =
            QFile::exists(target) ? QFile::permissions(target)
                                  : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QFile::setPermissions(downloaded[i], permissions);
        std::error_code ec;
        // A rename over the old file: a running program keeps the file it started from.
        std::filesystem::rename(QFile::encodeName(downloaded[i]).toStdString(), QFile::encodeName(target).toStdString(), ec);
        if (ec)
            return {Result::Failed, QStringLiteral("файл \"%1\" не удалось заменить: %2")
                                        .arg(info->files[i].name, QString::fromLocal8Bit(ec.message().c_str()))};
    }
    return {Result::Installed, {}};
}
