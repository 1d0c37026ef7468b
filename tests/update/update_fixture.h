#pragma once
// A program folder holding the old client and a real HTTP server on 127.0.0.1 that publishes
// signed releases, shared by the tests of the update and of the About window.

#include "http_server.h"

#include "update/update_info.h"
#include "update/updater.h"

#include <QObject>
#include <QTemporaryDir>

#include <functional>
#include <memory>

inline const Version kInstalled{1, 0, 0, 0};

QByteArray readAll(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);
// Runs an update to its end, the transfers served by this thread's event loop meanwhile. An
// update that never ends comes back Cancelled, which no test here expects of a run.
Updater::Ending runToEnd(Updater &updater);
// What the About window tells of an update's end.
inline QString toldOf(const Updater::Ending &ending)
{
    return describe(ending.outcome);
}

class UpdateFixture : public QObject
{
protected:
    QTemporaryDir folder; // the program folder
    std::unique_ptr<HttpServer> server;
    QByteArray privateKey = QByteArray::fromHex("4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb");
    QByteArray client = QByteArray("old client ") + QByteArray(5000, 'o');
    QByteArray newClient = QByteArray("new client ") + QByteArray(70000, 'n');
    QByteArray newViewer = QByteArray("new viewer");

    // A fresh server and the folder holding the old client alone.
    void start();
    // Publishes a release; edit may change the information text before it is signed.
    void publish(const QString &version, const std::function<void(UpdateInfo &)> &edit = {},
                 const QByteArray &signingKey = {});
    QString infoUrl() const;
    Updater::Ending update();
    void verifyUntouched();

    // The ways the information fails to come, each a row "fault" with how the message begins ("said").
    static void addFetchFaults();
    // A release 1.0.0.1 published and the address of its information broken by fault.
    QString faultyInfoUrl(const QString &fault);

    // Packages' file lists, each a row "list" of the file, "throughLink" and the "owner" named;
    // with unowned, also a list of another package's (owner empty).
    static void addPackageLists(bool unowned = true);
    // The program folder listed in dpkg's info/list of dpkg, reached through a link in links when
    // throughLink; answers the folder as given to the update.
    QString listedFolder(const QString &list, bool throughLink, const QTemporaryDir &dpkg, const QTemporaryDir &links);
};
