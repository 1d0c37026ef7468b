#pragma once
// The self-update: the signed update information is fetched, a newer release's files are
// downloaded beside the executable under temporary names, verified, and only then put in place.

#include "update_info.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// Why updates cannot be installed into folder by this account, or empty.
QString programFolderRefusal(const QString &folder);

class Updater : public QObject
{
    Q_OBJECT
public:
    enum class Result {
        NothingNew,    // no information, or no newer version
        Installed,     // every file replaced: the program must restart
        Rejected,      // the release failed a check: nothing installed
        Failed,        // a download broke off or a file could not be replaced: nothing installed
        NotConfigured, // no update address in this build
        NotAllowed,    // the folder cannot be written, or a student signed in: nothing installed
        Cancelled,     // stopped by cancel(): nothing installed, nothing left behind
    };
    struct Outcome
    {
        Result result;
        QString message; // why, for Rejected and Failed
    };

    // publicKey: 32 bytes; programFolder: where the files go.
    Updater(QUrl infoUrl, QByteArray publicKey, QString programFolder, Version current, QObject *parent = nullptr);
    ~Updater() override;

    // Asked before the download and again before anything is replaced: a text saying why no
    // update may be installed now, or empty.
    std::function<QString()> refusal;

    // Runs to its end; the user-interface thread keeps its events meanwhile.
    Outcome run();
    // Stops a running update: the transfer is aborted and its files removed.
    void cancel();

Q_SIGNALS:
    void fileProgress(const QString &fileName, qint64 received, qint64 total);

private:
    // The body of an address, or nullopt when it cannot be fetched.
    std::optional<QByteArray> fetch(const QUrl &url);
    // Downloads into a new file; false when the transfer broke off or went past size bytes.
    bool download(const QUrl &url, const QString &name, const QString &path, qint64 size);

    QUrl infoUrl_;
    QByteArray publicKey_;
    QString folder_;
    Version current_;
    QNetworkAccessManager *network_ = nullptr;
    QPointer<QNetworkReply> reply_;
    bool cancelled_ = false;
};
