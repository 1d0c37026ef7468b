// The journals clients kept in the accounts' homes before the exam service, carried into the
// service's journal at its start: what the operator's tool reads there afterwards, the old file
// renamed aside, and nothing carried twice or from a file the account could point elsewhere.

#include "journal_read.h"
#include "journal_samples.h"
#include "service/journal_upgrade.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace journal_samples;

namespace {

// An old journal as today's client leaves it: a test under way with two answers, a result
// waiting, a test set aside and a result the database refused.
void writeOldJournal(const QString &folder)
{
    AnswerJournal journal(folder);
    JournaledTest test = unfinishedTest();
    test.runStarted = QDateTime(QDate(2024, 3, 1), QTime(9, 0), Qt::UTC);
    journal.begin(test);
    journal.recordAnswer(test.uid_stud, kBank, 0, QStringLiteral("A"), 30000);
    journal.recordAnswer(test.uid_stud, kBank, 2, QStringLiteral("42"), 65000);
    journal.recordProgress(test.uid_stud, kBank, 70000, 2, true,
                           QDateTime(QDate(2024, 3, 1), QTime(9, 1, 10), Qt::UTC));
    journal.keepPending(pendingResult(), kSuperseded);
    keepSetAsideTest(journal);
    keepRefusedResult(journal);
}

// The journal files of folder, without their write-ahead files.
QStringList journalsIn(const QString &folder)
{
    QStringList files = QDir(folder).entryList({QStringLiteral("journal.sqlite*")}, QDir::Files);
    files.removeIf([](const QString &name) { return name.endsWith(u"-wal") || name.endsWith(u"-shm"); });
    return files;
}

} // namespace

class TestJournalUpgrade : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everythingKeptIsCarriedOnce()
    {
        QTemporaryDir home, state;
        writeOldJournal(home.path());
        QString problem;
        const JournalContents before = readJournal(home.path(), problem);
        QCOMPARE(problem, QString());

        const JournalCarry carry = carryOldJournals({{home.path(), ::getuid(), QStringLiteral("exam")}}, state.path());
        QCOMPARE(carry.problem, QString());
        QCOMPARE(carry.journals.size(), std::size_t(1));
        QCOMPARE(carry.journals.front().problem, QString());
        QCOMPARE(carry.journals.front().notCarried, QStringList());

        const JournalContents after = readJournal(serviceJournalFolder(state.path()), problem);
        QCOMPARE(problem, QString());
        QCOMPARE(after.unfinished.size(), std::size_t(1));
        const JournaledTest &test = after.unfinished.front();
        const JournaledTest &old = before.unfinished.front();
        QCOMPARE(test.iks, QStringLiteral("2610002"));
        QCOMPARE(test.studentName, QStringLiteral("Петрова Анна"));
        QCOMPARE(test.discipline.namedis_ru, QStringLiteral("Математика"));
        QCOMPARE(test.elapsedMs, 70000);
        QCOMPARE(test.currentRow, 2);
        QCOMPARE(test.runStarted, old.runStarted);
        QCOMPARE(test.runStartElapsedMs, old.runStartElapsedMs);
        QCOMPARE(test.committed, old.committed);
        QStringList answers;
        for (const TestQuestion &q : test.questions)
            answers << q.answer;
        QCOMPARE(answers, QStringList({QStringLiteral("A"), QString(), QStringLiteral("42")}));
        QCOMPARE(after.pending.size(), std::size_t(1));
        QCOMPARE(after.pending.front().iks, QStringLiteral("2610001"));
        QCOMPARE(after.pending.front().finished, pendingResult().finished);
        QCOMPARE(after.pending.front().insert.value(u"kv").toInt(), 3);
        QCOMPARE(after.setAside.size(), std::size_t(1));
        QCOMPARE(after.setAside.front().rejection, QStringLiteral("вопрос 2 повторяется"));
        QCOMPARE(after.setAsideResults.size(), std::size_t(1));
        QCOMPARE(after.setAsideResults.front().iks, QStringLiteral("2610003"));

        // The old file is renamed, never deleted; a journal planted there later is not taken in.
        const QStringList aside = journalsIn(home.path());
        QCOMPARE(aside.size(), 1);
        QVERIFY2(aside.first().startsWith(QLatin1String("journal.sqlite.carried-")), qPrintable(aside.first()));
        QCOMPARE(readJournal(home.path(), problem).found, false);
        {
            AnswerJournal planted(home.path());
            planted.keepPending(pendingOf(kFourth, kPhysics, QStringLiteral("2610004"), QStringLiteral("Кузнецова"),
                                          QStringLiteral("Физика"), QDateTime::currentDateTimeUtc()),
                                kSuperseded);
        }
        const JournalCarry again = carryOldJournals({{home.path(), ::getuid(), QStringLiteral("exam")}}, state.path());
        QVERIFY(again.alreadyDone);
        QCOMPARE(readJournal(serviceJournalFolder(state.path()), problem).pending.size(), std::size_t(1));
        QVERIFY(QFileInfo::exists(QDir(home.path()).filePath(QStringLiteral("journal.sqlite"))));
    }

    void whatTheAccountCouldPointElsewhereIsNotRead_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the journal a link") << QStringLiteral("file link");
        QTest::newRow("the folder a link") << QStringLiteral("folder link");
        QTest::newRow("another account's folder") << QStringLiteral("owner");
    }

    void whatTheAccountCouldPointElsewhereIsNotRead()
    {
        QFETCH(QString, how);
        QTemporaryDir home, elsewhere, state;
        writeOldJournal(elsewhere.path());
        QString folder = home.filePath(QStringLiteral("quizorium-student"));
        uid_t owner = ::getuid();
        if (how == u"file link") {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("journal.sqlite")),
                                folder + QStringLiteral("/journal.sqlite")));
        } else if (how == u"folder link") {
            QVERIFY(QFile::link(elsewhere.path(), folder));
        } else {
            folder = elsewhere.path();
            owner = ::getuid() + 1;
        }
        const JournalCarry carry = carryOldJournals({{folder, owner, QStringLiteral("exam")}}, state.path());
        QCOMPARE(carry.problem, QString());
        QString problem;
        const JournalContents service = readJournal(serviceJournalFolder(state.path()), problem);
        QCOMPARE(service.unfinished.size() + service.pending.size(), std::size_t(0));
        QCOMPARE(journalsIn(elsewhere.path()).contains(QStringLiteral("journal.sqlite")), true);
    }

    void accountsOfThePasswdFile()
    {
        QTemporaryDir root;
        for (const char *home : {"/home/exam", "/home/alice", "/home/nodata"}) {
            const QString folder =
                root.path() + QLatin1String(home) + QStringLiteral("/.local/share/quizorium-student");
            QVERIFY(QDir().mkpath(home == QByteArrayView("/home/nodata") ? root.path() + QLatin1String(home) : folder));
        }
        QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/var/lib/daemon/.local/share/quizorium-student")));
        QFile passwd(root.filePath(QStringLiteral("passwd")));
        QVERIFY(passwd.open(QIODevice::WriteOnly));
        passwd.write(QStringLiteral("root:x:0:0:root:/root:/bin/bash\n"
                                    "daemon:x:105:105::%1/var/lib/daemon:/usr/sbin/nologin\n"
                                    "exam:x:1001:1001:Exam,,,:%1/home/exam:/bin/bash\n"
                                    "nodata:x:1002:1002::%1/home/nodata:/bin/bash\n"
                                    "alice:x:1003:1003::%1/home/alice:/bin/bash\n"
                                    "twin:x:1004:1004::%1/home/alice:/bin/bash\n"
                                    "nobody:x:65534:65534:nobody:/nonexistent:/usr/sbin/nologin\n")
                         .arg(root.path())
                         .toUtf8());
        passwd.close();
        QStringList found;
        for (const OldJournalPlace &place : oldJournalPlaces(passwd.fileName()))
            found << QStringLiteral("%1 %2 %3")
                         .arg(place.account)
                         .arg(place.owner)
                         .arg(place.folder.mid(root.path().size()));
        QCOMPARE(found, QStringList({QStringLiteral("exam 1001 /home/exam/.local/share/quizorium-student"),
                                     QStringLiteral("alice 1003 /home/alice/.local/share/quizorium-student")}));
    }
};

QTEST_GUILESS_MAIN(TestJournalUpgrade)
#include "tst_journal_upgrade.moc"
