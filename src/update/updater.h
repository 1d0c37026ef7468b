#pragma once
// The self-update: the signed update information is fetched, a newer release's files are
// downloaded beside the executable under temporary names, verified, and only then put in place.
// Every transfer runs on the caller's event loop: start() returns at once and finished() tells
// how it ended.

#include "package_owner.h"
#include "update_info.h"
#include "update_install.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

// Why the About window installs nothing where the package named installed the program.
Outcome packageManagerUpdates(const QString &package);
// Whether this account can install updates into folder.
Status programFolderWritable(const QString &folder);

class Updater : public QObject
{
    Q_OBJECT
public:
    enum class Result {
        NothingNew,    // the information came and lists no newer version
        Unavailable,   // the information did not come: server unreachable, file missing or refused, TLS
        Installed,     // every file replaced: the program must restart
        Rejected,      // the release failed a check: nothing installed
        Failed,        // a download broke off or a file could not be replaced: nothing installed
        NotConfigured, // no update address in this build
        NotAllowed,    // the folder cannot be written, or a student signed in: nothing installed
        Cancelled,     // stopped by cancel(): nothing installed, nothing left behind
    };
    struct Ending
    {
        Result result = Result::NothingNew;
        Outcome outcome; // what the person is told; nothing for Cancelled
    };

    // publicKey: 32 bytes; programFolder: where the files go.
    Updater(QUrl infoUrl, QByteArray publicKey, QString programFolder, Version current, QObject *parent = nullptr);
    // A running update is stopped as by cancel(), without finished().
    ~Updater() override;

    // Asked before the download and again before anything is replaced: whether a student is
    // signed in, when no update may be installed.
    std::function<bool()> studentSignedIn;
    // dpkg's database: a folder a package installed is left to the package manager.
    QString packageDatabase = kDpkgDatabase;

    // Begins an update unless one runs; finished() follows, never from within start().
    void start();
    bool isRunning() const { return running_; }
    // Stops a running update: the transfer is aborted and its files removed; finished() says
    // Cancelled, possibly before cancel() returns.
    void cancel();

Q_SIGNALS:
    // Bytes of the whole release: what arrived of all its files, and their signed sizes' sum.
    void progress(qint64 received, qint64 total);
    void finished(const Updater::Ending &ending);

private:
    // Hands done the finished reply of an address (its error told), unless cancelled meanwhile.
    void fetch(const QUrl &url, std::function<void(QNetworkReply &)> done);
    void informationArrived(const QByteArray &text);
    void downloadNext();
    void downloaded(QNetworkReply *reply);
    void install();
    // Removes whatever was downloaded and the marker with it.
    void discard();
    void finish(Result result, Outcome outcome = {});
    void finishLater(Result result, Outcome outcome = {});
    // Why no update may be installed now.
    Status mayInstall() const;

    QUrl infoUrl_;
    QByteArray publicKey_;
    QString folder_;
    Version current_;
    QNetworkAccessManager *network_ = nullptr;
    QPointer<QNetworkReply> reply_;
    bool running_ = false;
    bool cancelled_ = false;

    // The release on its way.
    UpdateInfo release_;
    QList<StagedFile> staged_;
    qint64 releaseSize_ = 0;
    qint64 arrivedBefore_ = 0;    // the bytes of the files downloaded before the current one
    std::unique_ptr<QFile> file_; // the download being written
    // Why the current download was stopped before its end, if it was.
    enum class Stop { None, WriteFailed, TooLong } stop_ = Stop::None;
    // Writes what arrived of the current download, stopping it at a write that fails or beyond size.
    void keep(QNetworkReply &reply, qint64 size);
};
