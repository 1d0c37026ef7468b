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

// Limits the time without any data, not the whole transfer, so a slow but steady download goes on.
// A timeout arrives as a reply error, with cancelled_ still false.
constexpr int kTransferTimeoutMs = 30000;

QNetworkRequest request(const QUrl &url)
{
    QNetworkRequest r(url);
    r.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quizorium-Student-Update"));
    r.setTransferTimeout(kTransferTimeoutMs);
    // isAcceptedUpdateUrl() sees only the address asked for; this policy keeps a redirect from
    // leading from https to plain http.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return r;
}

QByteArray sha256Of(const QString &path)
{
    QFile f(path);
    // The empty result of an unreadable file can't match, since parseUpdateInfo() admits only
    // digests of 32 bytes.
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
        // abort() emits finished, so the handlers must be disconnected first, or they would run
        // finish() on an object being destroyed.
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
    // Set before abort(), whose finished signal may run the handlers at once. Without a transfer,
    // the call queued by finishLater() reads the flag instead.
    cancelled_ = true;
    if (reply_)
        reply_->abort();
}

Outcome packageManagerUpdates(const QString &package)
{
    return {OutcomeCode::UpdateLeftToPackageManager, {package}};
}

Status programFolderWritable(const QString &folder)
{
    // The installed layout belongs to root: a student's account cannot replace its files.
    const QFileInfo info(folder);
    if (!info.isDir() || ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return Failure(OutcomeCode::UpdateFolderNotWritable, {QDir::toNativeSeparators(folder)});
    return Done{};
}

Status Updater::mayInstall() const
{
    // Also for root: files put over the package's would break what dpkg knows of them.
    if (const QString package = owningPackage(folder_, packageDatabase); !package.isEmpty())
        return packageManagerUpdates(package);
    if (Status writable = programFolderWritable(folder_); !writable)
        return writable;
    if (studentSignedIn && studentSignedIn())
        return Failure(OutcomeCode::UpdateStudentSignedIn);
    return Done{};
}

namespace {

Outcome rejected(Outcome why)
{
    Outcome o(OutcomeCode::UpdateRejected);
    o.causes.push_back(std::move(why));
    return o;
}

Outcome notInstalled(Outcome why)
{
    Outcome o(OutcomeCode::UpdateNotInstalled);
    o.causes.push_back(std::move(why));
    return o;
}

// A failure after which the installed program is as it was.
Outcome failedUnchanged(Outcome why)
{
    Outcome unchanged(OutcomeCode::UpdateProgramUnchanged);
    unchanged.causes.push_back(std::move(why));
    return notInstalled(std::move(unchanged));
}

} // namespace

void Updater::start()
{
    if (running_)
        return;
    running_ = true;
    cancelled_ = false;
    staged_.clear();
    release_ = {};
    if (infoUrl_.isEmpty())
        return finishLater(Result::NotConfigured, Outcome(OutcomeCode::UpdateNotConfigured));
    if (!isAcceptedUpdateUrl(infoUrl_))
        return finishLater(Result::Rejected, rejected(Outcome(OutcomeCode::UpdateAddressNotHttps)));
    if (const Status may = mayInstall(); !may)
        return finishLater(Result::NotAllowed, notInstalled(may.failure()));
    fetch(infoUrl_, [this](QNetworkReply &reply) {
        if (reply.error() != QNetworkReply::NoError)
            return finish(Result::Unavailable, fetchFailure(reply, Fetched::Information));
        fetch(signatureUrl(infoUrl_), [this, information = reply.readAll()](QNetworkReply &signature) {
            // A signature the server has not is no signature; one that did not come is no verdict.
            if (signature.error() != QNetworkReply::NoError && !isMissingOnServer(signature))
                return finish(Result::Unavailable, fetchFailure(signature, Fetched::Signature));
            // Unsigned all the same, but the operator's task is to publish the signature, not a key.
            if (signature.error() != QNetworkReply::NoError)
                return finish(Result::Rejected,
                              rejected({OutcomeCode::UpdateSignatureMissing, {signatureUrl(infoUrl_).toString()}}));
            if (!verifySignature(publicKey_, information, signature.readAll()))
                return finish(Result::Rejected, rejected(Outcome(OutcomeCode::UpdateNotSignedByCollege)));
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
            return finish(Result::Cancelled);
        done(*reply);
    });
}

void Updater::informationArrived(const QByteArray &text)
{
    const auto info = parseUpdateInfo(text);
    if (!info)
        return finish(Result::Rejected, rejected(info.failure()));
    if (info->version <= current_)
        return finish(Result::NothingNew, Outcome(OutcomeCode::UpdateNothingNew));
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
        return finish(Result::Rejected, rejected({OutcomeCode::UpdateFileNotHttps, {f.name}}));
    const QString temporary = QDir(folder_).filePath(f.name + QStringLiteral(".download"));
    staged_.append({f.name, temporary, f.executable});
    // A crash from here on leaves a marker: the next start removes what came.
    if (!markDownloading(folder_, staged_))
        return finish(Result::Failed, failedUnchanged(Outcome(OutcomeCode::UpdateFolderUnwritable)));

    // A new file of our own: never one planted under the name, never through a link.
    const QByteArray native = QFile::encodeName(temporary);
    ::unlink(native.constData());
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    file_ = std::make_unique<QFile>();
    if (fd < 0 || !file_->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        file_.reset();
        return finish(Result::Failed, failedUnchanged({OutcomeCode::UpdateDownloadBroke, {f.name}}));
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
        return finish(Result::Cancelled);
    const Outcome mismatch = rejected({OutcomeCode::UpdateFileMismatch, {f.name}});
    // A file that came whole but longer than signed is another file, not a broken download.
    if (stop_ == Stop::TooLong)
        return finish(Result::Rejected, mismatch);
    if (stop_ != Stop::None || reply->error() != QNetworkReply::NoError)
        return finish(Result::Failed, failedUnchanged({OutcomeCode::UpdateDownloadBroke, {f.name}}));
    const QString &temporary = staged_.constLast().downloaded;
    if (QFileInfo(temporary).size() != f.size || sha256Of(temporary) != f.sha256)
        return finish(Result::Rejected, mismatch);
    arrivedBefore_ += f.size;
    Q_EMIT progress(arrivedBefore_, releaseSize_);
    downloadNext();
}

void Updater::install()
{
    // A student may have signed in while the files came.
    if (const Status may = mayInstall(); !may)
        return finish(Result::NotAllowed, notInstalled(may.failure()));
    if (const Status installed = installStaged(folder_, staged_); !installed)
        return finish(Result::Failed, failedUnchanged(installed.failure()));
    staged_.clear(); // in place now: nothing to discard
    finish(Result::Installed, Outcome(OutcomeCode::UpdateInstalledRestart));
}

void Updater::discard()
{
    for (const StagedFile &f : staged_)
        QFile::remove(f.downloaded);
    // With nothing staged, a marker in the folder isn't from this run and stays for
    // settlePendingInstall().
    if (!staged_.isEmpty())
        QFile::remove(QDir(folder_).filePath(kInstallMarker));
    staged_.clear();
}

void Updater::finish(Result result, Outcome outcome)
{
    discard();
    running_ = false;
    Q_EMIT finished({result, std::move(outcome)});
}

void Updater::finishLater(Result result, Outcome outcome)
{
    QMetaObject::invokeMethod(
        this,
        [this, result, outcome = std::move(outcome)] {
            if (cancelled_)
                return finish(Result::Cancelled);
            finish(result, outcome);
        },
        Qt::QueuedConnection);
}
