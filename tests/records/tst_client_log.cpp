// The client's log on its way to the system journal: sd_journal_send's datagrams read from the
// journal's socket as journald would, in a mount namespace of the probe's own where that socket
// is ours; and standard error where no journal listens.

#include "journal_datagrams.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using journal_datagrams::Fields;

namespace {

// The probe run where /run/systemd is folder: its journal socket is folder/journal/socket.
QProcess *probeIn(const QString &folder, const QStringList &messages, QObject *parent)
{
    return journal_datagrams::startWithRunIn(folder, QStringLiteral(QUIZ_LOG_PROBE), messages, parent);
}

} // namespace

class TestClientLog : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase()
    {
        if (!journal_datagrams::namespacesAvailable())
            QSKIP("no mount namespace can be made here (unshare --mount needs root): the journal's socket "
                  "cannot be pointed at the test");
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("journal")));
    }

    void messagesReachTheJournal()
    {
        const QString socketPath = dir.filePath(QStringLiteral("journal/socket"));
        const journal_datagrams::JournalSocket journal(socketPath);
        QVERIFY(journal.isBound());

        QProcess *probe = probeIn(dir.path(),
                                  {QStringLiteral("info:start: one line"),
                                   QStringLiteral("warning:save: not stored\n14: Не удалось открыть")},
                                  this);
        QVERIFY(probe->waitForFinished(20000));
        QCOMPARE(probe->exitCode(), 0);
        QCOMPARE(probe->readAllStandardError(), QByteArray()); // the journal took them: nothing on stderr

        const QList<Fields> entries = journal.entries();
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
