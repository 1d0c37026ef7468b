// The client's log on its way to the system journal: sd_journal_send's datagrams read from the
// journal's socket as journald would, in a mount namespace of the probe's own where that socket
// is ours; and standard error where no journal listens.

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Fields = QMap<QByteArray, QByteArray>;

// One datagram of the journal's native protocol: "KEY=value\n", or "KEY\n", a 64-bit little-endian
// length and the value, "\n", for a value with line breaks.
Fields parseEntry(const QByteArray &datagram)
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

// The probe run where /run/systemd is folder: its journal socket is folder/journal/socket.
QProcess *probeIn(const QString &folder, const QStringList &messages, QObject *parent)
{
    auto *probe = new QProcess(parent);
    probe->start(QStringLiteral("unshare"),
                 QStringList{QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                             QStringLiteral("sh"), QStringLiteral("-c"),
                             QStringLiteral("mount -t tmpfs tmpfs /run && mkdir -p /run/systemd && "
                                            "mount --bind \"$0\" /run/systemd && exec \"$@\""),
                             folder, QStringLiteral(QUIZ_LOG_PROBE)} +
                     messages);
    return probe;
}

} // namespace

class TestClientLog : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    bool namespaces()
    {
        QProcess check;
        check.start(QStringLiteral("unshare"), {QStringLiteral("--mount"), QStringLiteral("true")});
        return check.waitForFinished(10000) && check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!namespaces())
            QSKIP("no mount namespace can be made here (unshare --mount needs root): the journal's socket "
                  "cannot be pointed at the test");
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("journal")));
    }

    void messagesReachTheJournal()
    {
        const QString socketPath = dir.filePath(QStringLiteral("journal/socket"));
        const int journal = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        QVERIFY(journal >= 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, QFile::encodeName(socketPath).constData(), sizeof address.sun_path - 1);
        QCOMPARE(::bind(journal, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);

        QProcess *probe = probeIn(dir.path(),
                                  {QStringLiteral("info:start: one line"),
                                   QStringLiteral("warning:save: not stored\n14: Не удалось открыть")},
                                  this);
        QVERIFY(probe->waitForFinished(20000));
        QCOMPARE(probe->exitCode(), 0);
        QCOMPARE(probe->readAllStandardError(), QByteArray()); // the journal took them: nothing on stderr

        QList<Fields> entries;
        pollfd ready{journal, POLLIN, 0};
        while (::poll(&ready, 1, 1000) > 0) {
            QByteArray datagram(65536, '\0');
            const ssize_t got = ::recv(journal, datagram.data(), std::size_t(datagram.size()), 0);
            QVERIFY(got > 0);
            entries << parseEntry(datagram.left(got));
        }
        ::close(journal);
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).value("SYSLOG_IDENTIFIER"), QByteArray("quizorium-student"));
        QCOMPARE(entries.at(0).value("MESSAGE"), QByteArray("start: one line"));
        QCOMPARE(entries.at(0).value("PRIORITY"), QByteArray("6"));
        QCOMPARE(entries.at(0).value("QT_CATEGORY"), QByteArray("quizorium.start"));
        QCOMPARE(entries.at(1).value("SYSLOG_IDENTIFIER"), QByteArray("quizorium-student"));
        QCOMPARE(QString::fromUtf8(entries.at(1).value("MESSAGE")),
                 QStringLiteral("save: not stored\n14: Не удалось открыть")); // whole, line break and all
        QCOMPARE(entries.at(1).value("PRIORITY"), QByteArray("4"));
        QCOMPARE(entries.at(1).value("QT_CATEGORY"), QByteArray("quizorium.save"));
    }

    void withoutAJournalStandardErrorHasThem()
    {
        QTemporaryDir empty; // a /run/systemd with no journal in it
        QProcess *probe = probeIn(empty.path(), {QStringLiteral("info:start: one line")}, this);
        QVERIFY(probe->waitForFinished(20000));
        QCOMPARE(probe->exitCode(), 0);
        QCOMPARE(QString::fromUtf8(probe->readAllStandardError()),
                 QStringLiteral("quizorium-student: quizorium.start info: start: one line\n"));
    }
};

QTEST_GUILESS_MAIN(TestClientLog)
#include "tst_client_log.moc"
