// The exam service's log: to the system journal with the seat, student and discipline as fields
// of their own, read from the journal's socket as journald would (in a mount namespace of the
// probe's own); and, where no journal listens, to its file, kept to a size and a count of older
// files, closed to other accounts.

#include "journal_datagrams.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using journal_datagrams::Fields;

namespace {

QProcess *probeIn(const QString &run, const QStringList &arguments, QObject *parent)
{
    return journal_datagrams::startWithRunIn(run, QStringLiteral(QUIZ_SERVICE_LOG_PROBE), arguments, parent);
}

int modeOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestServiceLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!journal_datagrams::namespacesAvailable())
            QSKIP("no mount namespace can be made here (unshare --mount needs root): the journal's socket "
                  "cannot be pointed at the test");
    }

    void fieldsReachTheJournal()
    {
        QTemporaryDir run;
        QVERIFY(QDir(run.path()).mkpath(QStringLiteral("journal")));
        const journal_datagrams::JournalSocket journal(run.filePath(QStringLiteral("journal/socket")));
        QVERIFY(journal.isBound());
        QTemporaryDir logs;
        QProcess *probe = probeIn(run.path(),
                                  {QStringLiteral("--folder"), logs.path(), QStringLiteral("info:before sign-in"),
                                   QStringLiteral("--context"), QStringLiteral("seat-07,2610001,MAT 1201 Математика"),
                                   QStringLiteral("warning:not stored\n14: Не удалось открыть")},
                                  this);
        QVERIFY(probe->waitForFinished(20000));
        QCOMPARE(probe->exitCode(), 0);
        QCOMPARE(probe->readAllStandardError(), QByteArray());

        const QList<Fields> entries = journal.entries();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).value("SYSLOG_IDENTIFIER"), QByteArray("quizorium-examd"));
        QCOMPARE(entries.at(0).value("MESSAGE"), QByteArray("before sign-in"));
        QCOMPARE(entries.at(0).value("QT_CATEGORY"), QByteArray("quizorium.service"));
        QCOMPARE(entries.at(0).contains("QUIZ_IKS"), false); // nobody yet: no empty field
        const Fields &about = entries.at(1);
        QCOMPARE(about.value("PRIORITY"), QByteArray("4"));
        QCOMPARE(QString::fromUtf8(about.value("MESSAGE")), QStringLiteral("not stored\n14: Не удалось открыть"));
        QCOMPARE(about.value("QUIZ_SEAT"), QByteArray("seat-07"));
        QCOMPARE(about.value("QUIZ_IKS"), QByteArray("2610001"));
        QCOMPARE(QString::fromUtf8(about.value("QUIZ_DISCIPLINE")), QStringLiteral("MAT 1201 Математика"));
        QCOMPARE(QDir(logs.path()).entryList(QDir::Files), QStringList()); // the journal had them
    }

    void withoutAJournalTheFileIsKeptToItsSize()
    {
        QTemporaryDir run; // a /run/systemd with no journal in it
        QTemporaryDir logs;
        const QString folder = logs.filePath(QStringLiteral("log"));
        QStringList arguments{QStringLiteral("--folder"),  folder,
                              QStringLiteral("--cap"),     QStringLiteral("400"),
                              QStringLiteral("--count"),   QStringLiteral("2"),
                              QStringLiteral("--context"), QStringLiteral("seat-07,2610001,Математика")};
        QStringList sent;
        for (int i = 0; i < 40; ++i) {
            sent << QStringLiteral("message %1").arg(i, 2, 10, QLatin1Char('0'));
            arguments << QStringLiteral("info:") + sent.last();
        }
        QProcess *probe = probeIn(run.path(), arguments, this);
        QVERIFY(probe->waitForFinished(20000));
        QCOMPARE(probe->exitCode(), 0);
        QCOMPARE(probe->readAllStandardError(), QByteArray());

        const QString current = folder + QStringLiteral("/quizorium-examd.log");
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 QStringList({QStringLiteral("quizorium-examd.log"), QStringLiteral("quizorium-examd.log.1"),
                              QStringLiteral("quizorium-examd.log.2")}));
        QCOMPARE(modeOf(folder), 0700);
        // Oldest first, the files hold the latest messages without a gap, each within its size.
        QStringList kept;
        for (const QString &file : {current + QStringLiteral(".2"), current + QStringLiteral(".1"), current}) {
            QCOMPARE(modeOf(file), 0640);
            const QByteArray text = contentOf(file);
            QVERIFY2(text.size() <= 400, qPrintable(file));
            for (const QByteArray &line : text.split('\n')) {
                if (line.isEmpty())
                    continue;
                QVERIFY2(line.contains(" quizorium.service info seat=seat-07 iks=2610001 discipline=Математика: "),
                         line.constData());
                kept << QString::fromUtf8(line.mid(line.indexOf(": ") + 2));
            }
        }
        QVERIFY(kept.size() < sent.size());
        QCOMPARE(kept, sent.mid(sent.size() - kept.size()));
    }
};

QTEST_GUILESS_MAIN(TestServiceLog)
#include "tst_service_log.moc"
