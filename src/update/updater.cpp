#include "updater.h"

#include "fetch_failure.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>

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

Updater::~Updater()
{
    if (!running_)
        return;
    // Nobody is told any more: the transfer only stops and its files go.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
    file_.reset();
    discard();
}

void Updater::cancel()
{
    if (!running_)
        return;
    cancelled_ = true;
    if (reply_)
        reply_->abort();
}

QString packageManagerUpdates(const QString &package)
{
    return QStringLiteral("эту установку сделал пакет %1, и обновляет её менеджер пакетов (apt): новую версию "
                          "ставит администратор, как описано в README, раздел «Rolling out»")
        .arg(package);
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

QString Updater::refused() const
{
    // Also for root: files put over the package's would break what dpkg knows of them.
    if (const QString package = owningPackage(folder_, packageDatabase); !package.isEmpty())
        return packageManagerUpdates(package);
    const QString folder = programFolderRefusal(folder_);
    return !folder.isEmpty() ? folder : refusal ? refusal() : QString();
}

void Updater::start()
{
    if (running_)
        return;
    running_ = true;
    cancelled_ = false;
    staged_.clear();
    release_ = {};
    if (infoUrl_.isEmpty())
        return finishLater({Result::NotConfigured, {}});
    if (!isAcceptedUpdateUrl(infoUrl_))
        return finishLater({Result::Rejected, QStringLiteral("адрес обновления должен начинаться с https://")});
    if (const QString why = refused(); !why.isEmpty())
        return finishLater({Result::NotAllowed, why});
    fetch(infoUrl_, [this](QNetworkReply &reply) {
        if (reply.error() != QNetworkReply::NoError)
            return finish({Result::Unavailable, fetchFailure(reply, QStringLiteral("сведения об обновлении"))});
        fetch(signatureUrl(infoUrl_), [this, information = reply.readAll()](QNetworkReply &signature) {
            // A signature the server has not is no signature; one that did not come is no verdict.
            if (signature.error() != QNetworkReply::NoError && !isMissingOnServer(signature))
                return finish(
                    {Result::Unavailable, fetchFailure(signature, QStringLiteral("подпись сведений об обновлении"))});
            // Unsigned all the same, but the operator's task is to publish the signature, not a key.
            if (signature.error() != QNetworkReply::NoError)
                return finish(
                    {Result::Rejected, QStringLiteral("на сервере обновлений нет подписи сведений об обновлении (%1): "
                                                      "опубликуйте файл .sig рядом со сведениями")
                                           .arg(signatureUrl(infoUrl_).toString())});
            if (!verifySignature(publicKey_, information, signature.readAll()))
                return finish(
                    {Result::Rejected, QStringLiteral("сведения об обновлении не подписаны ключом колледжа")});
            informationArrived(information);
        });
    });
}

void Updater::fetch(const QUrl &url, std::function<void(QNetworkReply &)> done)
{
    QNetworkReply *reply = network_->get(request(url));
    reply_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)] {
        reply->deleteLater();
        if (cancelled_)
            return finish({Result::Cancelled, {}});
        done(*reply);
    });
}

void Updater::informationArrived(const QByteArray &text)
{
    QString error;
    const auto info = parseUpdateInfo(text, error);
    if (!info)
        return finish({Result::Rejected, error});
    if (info->version <= current_)
        return finish({Result::NothingNew, {}});
    // Everything is downloaded and checked before anything is replaced.
    release_ = *info;
    releaseSize_ = 0;
    for (const UpdateFile &f : release_.files)
        releaseSize_ += f.size;
    arrivedBefore_ = 0;
    Q_EMIT progress(0, releaseSize_);
    downloadNext();
}

void Updater::downloadNext()
{
    if (staged_.size() == release_.files.size())
        return install();
    const UpdateFile &f = release_.files.at(staged_.size());
    if (!isAcceptedUpdateUrl(f.url))
        return finish({Result::Rejected, QStringLiteral("файл \"%1\" предлагается не по https").arg(f.name)});
    const QString temporary = QDir(folder_).filePath(f.name + QStringLiteral(".download"));
    staged_.append({f.name, temporary, f.executable});
    // A crash from here on leaves a marker: the next start removes what came.
    const auto unwritable = [] {
        return Outcome{Result::Failed,
                       QStringLiteral("в папку программы нельзя записать; установленная программа не изменена")};
    };
    if (!markDownloading(folder_, staged_))
        return finish(unwritable());

    // A new file of our own: never one planted under the name, never through a link.
    const QByteArray native = QFile::encodeName(temporary);
    ::unlink(native.constData());
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    file_ = std::make_unique<QFile>();
    if (fd < 0 || !file_->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        file_.reset();
        return finish(
            {Result::Failed,
             QStringLiteral("загрузка файла \"%1\" прервалась; установленная программа не изменена").arg(f.name)});
    }
    stop_ = Stop::None;
    QNetworkReply *reply = network_->get(request(f.url));
    reply_ = reply;
    const qint64 size = f.size;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply, size] { keep(*reply, size); });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, size](qint64 received, qint64) {
        Q_EMIT progress(arrivedBefore_ + std::min(received, size), releaseSize_);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { downloaded(reply); });
}

void Updater::keep(QNetworkReply &reply, qint64 size)
{
    if (stop_ != Stop::None)
        return;
    if (file_->write(reply.readAll()) < 0)
        stop_ = Stop::WriteFailed;
    // No more than the signed size: a server sending on and on does not fill the disk.
    else if (file_->size() > size)
        stop_ = Stop::TooLong;
    if (stop_ != Stop::None)
        reply.abort();
}

void Updater::downloaded(QNetworkReply *reply)
{
    reply->disconnect(this);
    reply->deleteLater();
    const UpdateFile &f = release_.files.at(staged_.size() - 1);
    if (reply->error() == QNetworkReply::NoError)
        keep(*reply, f.size);
    file_.reset();
    if (cancelled_)
        return finish({Result::Cancelled, {}});
    const Outcome mismatch{Result::Rejected,
                           QStringLiteral("файл \"%1\" не совпадает с подписанным описанием").arg(f.name)};
    // A file that came whole but longer than signed is another file, not a broken download.
    if (stop_ == Stop::TooLong)
        return finish(mismatch);
    if (stop_ != Stop::None || reply->error() != QNetworkReply::NoError)
        return finish(
            {Result::Failed,
             QStringLiteral("загрузка файла \"%1\" прервалась; установленная программа не изменена").arg(f.name)});
    const QString &temporary = staged_.constLast().downloaded;
    if (QFileInfo(temporary).size() != f.size || sha256Of(temporary) != f.sha256)
        return finish(mismatch);
    arrivedBefore_ += f.size;
    Q_EMIT progress(arrivedBefore_, releaseSize_);
    downloadNext();
}

void Updater::install()
{
    // A student may have signed in while the files came.
    if (const QString why = refused(); !why.isEmpty())
        return finish({Result::NotAllowed, why});
    if (const QString failed = installStaged(folder_, staged_); !failed.isEmpty())
        return finish({Result::Failed, failed + QStringLiteral("; установленная программа не изменена")});
    staged_.clear(); // in place now: nothing to discard
    finish({Result::Installed, {}});
}

void Updater::discard()
{
    for (const StagedFile &f : staged_)
        QFile::remove(f.downloaded);
    if (!staged_.isEmpty())
        QFile::remove(QDir(folder_).filePath(kInstallMarker));
    staged_.clear();
}

void Updater::finish(const Outcome &outcome)
{
    discard();
    running_ = false;
    Q_EMIT finished(outcome);
}

void Updater::finishLater(const Outcome &outcome)
{
    QMetaObject::invokeMethod(
        this,
        [this, outcome] {
            finish(cancelled_ ? Outcome{Result::Cancelled, {}} : outcome);
        },
        Qt::QueuedConnection);
}
