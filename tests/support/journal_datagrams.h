#pragma once
// The system journal's side of a log test: a program run in a mount namespace of its own where
// /run/systemd is a test's folder, so that the journal's socket there is the test's, and the
// native protocol's datagrams read from that socket as journald would.

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QStringList>

#include <QFile>
#include <QList>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace journal_datagrams {

using Fields = QMap<QByteArray, QByteArray>;

// One datagram of the journal's native protocol: "KEY=value\n", or "KEY\n", a 64-bit little-endian
// length and the value, "\n", for a value with line breaks.
inline Fields parseEntry(const QByteArray &datagram)
{
    Fields fields;
    qsizetype at = 0;
    while (at < datagram.size()) {
        const qsizetype end = datagram.indexOf('\n', at);
        if (end < 0)
            break;
        const QByteArray line = datagram.mid(at, end - at);
        if (const qsizetype equals = line.indexOf('='); equals >= 0) {
            fields.insert(line.left(equals), line.mid(equals + 1));
            at = end + 1;
            continue;
        }
        quint64 size = 0;
        std::memcpy(&size, datagram.constData() + end + 1, sizeof size);
        fields.insert(line, datagram.mid(end + 1 + 8, qsizetype(size)));
        at = end + 1 + 8 + qsizetype(size) + 1;
    }
    return fields;
}

// program with arguments, started where /run/systemd is folder: its journal socket is
// folder/journal/socket.
inline QProcess *startWithRunIn(const QString &folder, const QString &program, const QStringList &arguments,
                                QObject *parent)
{
    auto *probe = new QProcess(parent);
    probe->start(QStringLiteral("unshare"),
                 QStringList{QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                             QStringLiteral("sh"), QStringLiteral("-c"),
                             QStringLiteral("mount -t tmpfs tmpfs /run && mkdir -p /run/systemd && "
                                            "mount --bind \"$0\" /run/systemd && exec \"$@\""),
                             folder, program} +
                     arguments);
    return probe;
}

// Whether a mount namespace can be made here (unshare --mount needs root).
inline bool namespacesAvailable()
{
    QProcess check;
    check.start(QStringLiteral("unshare"), {QStringLiteral("--mount"), QStringLiteral("true")});
    return check.waitForFinished(10000) && check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0;
}

// A datagram socket bound at a path, as journald's: the entries sent to it until a second passes
// with none.
class JournalSocket
{
public:
    explicit JournalSocket(const QString &path) : fd_(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path - 1);
        bound_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    ~JournalSocket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    JournalSocket(const JournalSocket &) = delete;
    JournalSocket &operator=(const JournalSocket &) = delete;

    bool isBound() const { return bound_; }
    QList<Fields> entries() const
    {
        QList<Fields> got;
        pollfd ready{fd_, POLLIN, 0};
        while (::poll(&ready, 1, 1000) > 0) {
            QByteArray datagram(65536, '\0');
            const ssize_t size = ::recv(fd_, datagram.data(), std::size_t(datagram.size()), 0);
            if (size <= 0)
                break;
            got << parseEntry(datagram.left(size));
        }
        return got;
    }

private:
    int fd_;
    bool bound_ = false;
};

} // namespace journal_datagrams
