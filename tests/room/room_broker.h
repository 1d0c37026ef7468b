#pragma once
// A real Mosquitto broker for the room's tests and probe: on 127.0.0.1 at a free port, in a
// temporary folder, with the project's broker configuration and ACL, a certificate authority
// and broker certificate made with openssl, and a password file made with mosquitto_passwd.

#include "config/room_settings.h"

#include <QProcess>
#include <QTemporaryDir>

#include <map>

class RoomBroker
{
public:
    // The accounts and their passwords: seats "<college>/<room>/<seat>", boards "board-<college>-<room>".
    explicit RoomBroker(const std::map<QString, QByteArray> &accounts);
    ~RoomBroker();

    bool ready() const { return ready_; }
    QString failure() const { return failure_; }
    bool start(); // waits until it listens
    void stop();
    int port() const { return port_; }
    QString caFile() const;
    // A password file of the account's (mode 0600), for RoomSettings::passwordFile.
    QString passwordFileOf(const QString &account);
    // The settings of a seat (seat given) or a board (seat empty) of college c1, room r101.
    RoomSettings settingsOf(const QString &account, const QString &seat = {});
    QString folder() const { return dir_.path(); }
    QString log() const;

private:
    bool run(const QString &program, const QStringList &args);

    QTemporaryDir dir_;
    QProcess broker_;
    std::map<QString, QByteArray> accounts_;
    int port_ = 0;
    bool ready_ = false;
    QString failure_;
};
