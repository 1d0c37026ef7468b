#include "room_broker.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int freePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &size) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

bool listening(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

bool writeFile(const QString &path, const QByteArray &bytes, QFile::Permissions mode)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    return QFile::setPermissions(path, mode);
}

} // namespace

bool RoomBroker::run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        failure_ = program + u' ' + args.join(u' ') + u'\n' + QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
}

RoomBroker::RoomBroker(const std::map<QString, QByteArray> &accounts) : accounts_(accounts)
{
    const QString d = dir_.path() + u'/';
    const QString openssl = QStringLiteral("openssl");
    if (!run(openssl,
             {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
              QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
              QStringLiteral("/CN=Test room CA"), QStringLiteral("-keyout"), d + QStringLiteral("ca.key"),
              QStringLiteral("-out"), d + QStringLiteral("ca.crt")}))
        return;
    if (!run(openssl,
             {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
              QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"),
              d + QStringLiteral("broker.key"), QStringLiteral("-out"), d + QStringLiteral("broker.csr")}))
        return;
    if (!writeFile(d + QStringLiteral("san.ext"), "subjectAltName=IP:127.0.0.1,DNS:localhost\n",
                   QFile::ReadOwner | QFile::WriteOwner))
        return;
    if (!run(openssl, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                       d + QStringLiteral("broker.csr"), QStringLiteral("-CA"), d + QStringLiteral("ca.crt"),
                       QStringLiteral("-CAkey"), d + QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
                       d + QStringLiteral("san.ext"), QStringLiteral("-out"), d + QStringLiteral("broker.crt")}))
        return;
    // Written in the clear and hashed in one run: a probe has thousands of accounts.
    QByteArray plain;
    for (const auto &[account, password] : accounts_)
        plain += account.toUtf8() + ':' + password + '\n';
    if (!writeFile(d + QStringLiteral("passwd"), plain, QFile::ReadOwner | QFile::WriteOwner) ||
        !run(QStringLiteral("mosquitto_passwd"), {QStringLiteral("-U"), d + QStringLiteral("passwd")}))
        return;
    QFile acl(QStringLiteral(QUIZ_ROOM_PACKAGING "/acl.example"));
    QFile conf(QStringLiteral(QUIZ_ROOM_PACKAGING "/mosquitto-quizorium.conf"));
    if (!acl.open(QIODevice::ReadOnly) || !conf.open(QIODevice::ReadOnly)) {
        failure_ = QStringLiteral("the packaging's broker files are missing");
        return;
    }
    if (!writeFile(d + QStringLiteral("acl"), acl.readAll(), QFile::ReadOwner | QFile::WriteOwner))
        return;
    port_ = freePort();
    // The project's configuration with this folder's files, this port on 127.0.0.1, this account.
    const std::map<QByteArray, QByteArray> values{
        {"password_file", (d + QStringLiteral("passwd")).toUtf8()},
        {"acl_file", (d + QStringLiteral("acl")).toUtf8()},
        {"listener", QByteArray::number(port_) + " 127.0.0.1"},
        {"cafile", (d + QStringLiteral("ca.crt")).toUtf8()},
        {"certfile", (d + QStringLiteral("broker.crt")).toUtf8()},
        {"keyfile", (d + QStringLiteral("broker.key")).toUtf8()},
    };
    QByteArray text;
    for (const QByteArray &line : conf.readAll().split('\n')) {
        const QByteArray key = line.split(' ').value(0);
        const auto value = values.find(key);
        text += value == values.end() ? line : key + ' ' + value->second;
        text += '\n';
    }
    const passwd *me = ::getpwuid(::geteuid());
    text += "user " + QByteArray(me ? me->pw_name : "root") + "\nlog_dest file " +
            (d + QStringLiteral("broker.log")).toUtf8() + "\nlog_type all\n";
    if (!writeFile(d + QStringLiteral("broker.conf"), text, QFile::ReadOwner | QFile::WriteOwner))
        return;
    ready_ = start();
}

RoomBroker::~RoomBroker()
{
    stop();
}

bool RoomBroker::start()
{
    broker_.setProcessChannelMode(QProcess::MergedChannels);
    broker_.start(QStringLiteral("mosquitto"), {QStringLiteral("-c"), dir_.path() + QStringLiteral("/broker.conf")});
    if (!broker_.waitForStarted(10000)) {
        failure_ = QStringLiteral("mosquitto does not start");
        return false;
    }
    for (int i = 0; i < 200; ++i) {
        if (listening(port_))
            return true;
        if (broker_.state() == QProcess::NotRunning)
            break;
        QThread::msleep(25);
    }
    failure_ = QStringLiteral("mosquitto does not listen: ") + QString::fromLocal8Bit(broker_.readAll()) + log();
    return false;
}

void RoomBroker::stop()
{
    if (broker_.state() == QProcess::NotRunning)
        return;
    broker_.terminate();
    if (!broker_.waitForFinished(5000)) {
        broker_.kill();
        broker_.waitForFinished(5000);
    }
}

QString RoomBroker::caFile() const
{
    return dir_.path() + QStringLiteral("/ca.crt");
}

QString RoomBroker::log() const
{
    QFile f(dir_.path() + QStringLiteral("/broker.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString RoomBroker::passwordFileOf(const QString &account)
{
    QString name = account;
    const QString path = dir_.path() + QStringLiteral("/password-") + name.replace(u'/', u'_');
    const auto found = accounts_.find(account);
    writeFile(path, found == accounts_.end() ? QByteArray() : found->second + '\n',
              QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

RoomSettings RoomBroker::settingsOf(const QString &account, const QString &seat)
{
    RoomSettings s;
    s.brokerHost = QStringLiteral("127.0.0.1");
    s.brokerPort = port_;
    s.caFile = caFile();
    s.account = account;
    s.passwordFile = passwordFileOf(account);
    s.college = QStringLiteral("c1");
    s.room = QStringLiteral("r101");
    s.seat = seat;
    return s;
}
