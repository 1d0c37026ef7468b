// The student package's removal and purge on a scratch root (DPKG_ROOT) with an exam account whose
// journal the real client code writes: what the operator is told, what stays, and that a purge
// takes the exam session out of the account's login settings.
#include "journal_samples.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <algorithm>

namespace {

const QByteArray kAccounts = "[User]\nLanguage=ru_RU.UTF-8\nXSession=quizorium-exam\nSession=quizorium-exam\n";
const QByteArray kDmrc = "[Desktop]\nLanguage=ru_RU.utf8\nSession=quizorium-exam\n";

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool write(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// A scratch root with the exam account (and, sharing its home, a second one listed first), its
// login settings, the credentials and the account's journal folder.
struct Workstation
{
    QTemporaryDir root;
    uint uid = 0;
    uint gid = 0;
    QString home;
    QString folder;
    QString accounts;
    QString cert;
};

void prepare(Workstation &w, bool sharedHome)
{
    // The account reads its own journal and settings under the scratch root.
    QVERIFY(QFile::setPermissions(w.root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::ExeGroup | QFile::ExeOther));
    w.uid = ::getuid() == 0 ? 64123 : ::getuid();
    w.gid = ::getuid() == 0 ? 64123 : ::getgid();
    w.home = w.root.filePath(QStringLiteral("home/exam"));
    const QString other =
        sharedHome ? QStringLiteral("exam2:x:%1:%2:Exam:/home/exam:/bin/bash\n").arg(w.uid + 1).arg(w.gid) : QString();
    QVERIFY(write(w.root.filePath(QStringLiteral("etc/passwd")),
                  (QStringLiteral("root:x:0:0:root:/nonexistent:/bin/sh\n") + other +
                   QStringLiteral("exam:x:%1:%2:Exam:/home/exam:/bin/bash\n").arg(w.uid).arg(w.gid))
                      .toUtf8()));
    w.accounts = w.root.filePath(QStringLiteral("var/lib/AccountsService/users/exam"));
    QVERIFY(write(w.accounts, kAccounts));
    QVERIFY(write(w.home + QStringLiteral("/.dmrc"), kDmrc));
    w.cert = w.root.filePath(QStringLiteral("opt/quizorium-student/Student.cert"));
    QVERIFY(write(w.cert, "secret"));
    w.folder = w.home + QStringLiteral("/.local/share/quizorium-student");
}

// Gives the home to the account, as the client leaves it, and runs the script; what it said.
QString run(const Workstation &w, const QString &action, bool anyway, int &status)
{
    if (::getuid() == 0 &&
        QProcess::execute(QStringLiteral("chown"),
                          {QStringLiteral("-R"), QStringLiteral("%1:%2").arg(w.uid).arg(w.gid), w.home}) != 0)
        return QStringLiteral("chown failed");
    QProcess script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DPKG_ROOT"), w.root.path());
    env.remove(QStringLiteral("QUIZORIUM_PURGE_ANYWAY"));
    if (anyway)
        env.insert(QStringLiteral("QUIZORIUM_PURGE_ANYWAY"), QStringLiteral("yes"));
    script.setProcessEnvironment(env);
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.setWorkingDirectory(w.root.path());
    script.start(QStringLiteral("sh"), {QStringLiteral(QUIZ_POSTRM), action});
    if (!script.waitForFinished(60000))
        return QStringLiteral("the script did not finish");
    status = script.exitCode();
    return QString::fromUtf8(script.readAll());
}

} // namespace

class TestPackageRemoval : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void removal_data()
    {
        QTest::addColumn<bool>("unfinished");
        QTest::addColumn<bool>("setAside"); // a test that failed the check at its resume, kept for the operator
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("refused");      // a result the database did not take, kept for the operator
        QTest::addColumn<bool>("setAsideFile"); // a journal the client could not read, kept for the operator
        QTest::addColumn<bool>("sharedHome");   // a second account, listed first, has the same home
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("anyway"); // QUIZORIUM_PURGE_ANYWAY=yes
        QTest::addColumn<bool>("purged");
        const QString remove = QStringLiteral("remove");
        const QString purge = QStringLiteral("purge");
        QTest::newRow("remove, nothing kept")
            << false << false << false << false << false << false << remove << false << false;
        QTest::newRow("remove, a test") << true << false << false << false << false << false << remove << false
                                        << false;
        QTest::newRow("remove, a test set aside")
            << false << true << false << false << false << false << remove << false << false;
        QTest::newRow("remove, a result")
            << false << false << true << false << false << false << remove << false << false;
        QTest::newRow("remove, a result refused")
            << false << false << false << true << false << false << remove << false << false;
        QTest::newRow("remove, a test, a shared home")
            << true << false << false << false << false << true << remove << false << false;
        QTest::newRow("purge, nothing kept")
            << false << false << false << false << false << false << purge << false << true;
        QTest::newRow("purge, nothing kept, a shared home")
            << false << false << false << false << false << true << purge << false << true;
        QTest::newRow("purge, a test") << true << false << false << false << false << false << purge << false << false;
        QTest::newRow("purge, a test set aside")
            << false << true << false << false << false << false << purge << false << false;
        QTest::newRow("purge, a result") << false << false << true << false << false << false << purge << false
                                         << false;
        QTest::newRow("purge, a result refused")
            << false << false << false << true << false << false << purge << false << false;
        QTest::newRow("purge, a test and a result")
            << true << false << true << false << false << false << purge << false << false;
        QTest::newRow("purge, an unreadable journal")
            << false << false << false << false << true << false << purge << false << false;
        QTest::newRow("purge, a test set aside, a shared home")
            << false << true << false << false << false << true << purge << false << false;
        QTest::newRow("purge anyway, all four")
            << true << true << true << true << false << false << purge << true << true;
    }

    void removal()
    {
        QFETCH(bool, unfinished);
        QFETCH(bool, setAside);
        QFETCH(bool, pending);
        QFETCH(bool, refused);
        QFETCH(bool, setAsideFile);
        QFETCH(bool, sharedHome);
        QFETCH(QString, action);
        QFETCH(bool, anyway);
        QFETCH(bool, purged);

        Workstation w;
        prepare(w, sharedHome);
        if (QTest::currentTestFailed())
            return;
        {
            AnswerJournal journal(w.folder);
            if (unfinished)
                journal.begin(journal_samples::unfinishedTest());
            if (setAside)
                journal_samples::keepSetAsideTest(journal);
            if (pending)
                journal.keepPending(journal_samples::pendingResult(), journal_samples::kSuperseded);
            if (refused)
                journal_samples::keepRefusedResult(journal);
        }
        const QString aside = w.folder + QStringLiteral("/journal.sqlite.unreadable-20240301-101530");
        if (setAsideFile)
            QVERIFY(write(aside, "not a journal"));
        int status = -1;
        const QString said = run(w, action, anyway, status);
        const bool notPurged = action == u"purge" && !purged;
        QVERIFY2((status != 0) == notPurged, qPrintable(said));

        // Every journal stays where it is, and the operator reads once what it keeps and where,
        // read as the account that owns it.
        const QString journalFile = w.folder + QStringLiteral("/journal.sqlite");
        QVERIFY(QFile::exists(journalFile));
        const bool inJournal = unfinished || setAside || pending || refused;
        const bool kept = inJournal || setAsideFile;
        QVERIFY2(said.count(QStringLiteral("  %1 (учётная запись exam):\n").arg(journalFile)) == (inJournal ? 1 : 0),
                 qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("(учётная запись exam)")) == kept, qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("exam2")), qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("не удалось прочитать")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("незавершённый тест: IKS 2610002, Петрова Анна, MAT 1201 Математика")) ==
                     unfinished,
                 qPrintable(said));
        // A set-aside test is the operator's, not one the client goes on with.
        QVERIFY2(said.contains(QStringLiteral("тест, отложенный для оператора: IKS 2610004, Кузнецова Мария, "
                                              "дисциплина PHY 1101 Физика, начат ")) == setAside,
                 qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral(", причина вопрос 2 повторяется\n")) == setAside, qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("незавершённый тест: IKS 2610004")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral(
                     "результат, ожидающий сохранения: IKS 2610001, Иванов Иван, Математика")) == pending,
                 qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("результат, не принятый сервером: IKS 2610003, Сидоров Олег, дисциплина "
                                              "Физика, завершён 2024-03-02")) == refused,
                 qPrintable(said));
        QVERIFY2(said.contains(aside) == setAsideFile, qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("QUIZORIUM_PURGE_ANYWAY=yes")) == notPurged, qPrintable(said));
        if (!kept)
            QVERIFY2(said.isEmpty(), qPrintable(said));

        // A purge takes the credentials and the exam session; a refused one, or a removal, nothing.
        QCOMPARE(QFile::exists(w.cert), !purged);
        QCOMPARE(readAll(w.accounts), purged ? QByteArray("[User]\nLanguage=ru_RU.UTF-8\n") : kAccounts);
        QCOMPARE(readAll(w.home + QStringLiteral("/.dmrc")),
                 purged ? QByteArray("[Desktop]\nLanguage=ru_RU.utf8\n") : kDmrc);
        QCOMPARE(QFileInfo(w.home + QStringLiteral("/.dmrc")).ownerId(), w.uid);
    }

    // What a journal holds came from the account: each value stays on its own entry's line,
    // whatever characters it has, so nothing the account wrote reads as an entry of its own.
    void oneLineEach_data()
    {
        QTest::addColumn<QString>("name");       // the unfinished test's student; empty: no such test
        QTest::addColumn<QString>("reason");     // why a test was set aside; empty: none was
        QTest::addColumn<QString>("fileSuffix"); // of a journal set aside unread; empty: none
        QTest::addColumn<QString>("begins");     // a line of the listing (FOLDER: the journal folder)
        QTest::addColumn<QString>("ends");       // and how that line ends
        QTest::newRow("a name over two lines")
            << QStringLiteral("Петрова\n    незавершённый тест: IKS 1, Анна") << QString() << QString()
            << QStringLiteral("    незавершённый тест: IKS 2610002, Петрова     незавершённый тест: IKS 1, Анна, "
                              "MAT 1201 Математика, начат ")
            << QString();
        QTest::newRow("a name with a return, an escape and a tab")
            << QStringLiteral("Петрова\r\x1b[2K\tАнна") << QString() << QString()
            << QStringLiteral("    незавершённый тест: IKS 2610002, Петрова  [2K Анна, MAT 1201") << QString();
        QTest::newRow("a name with controls of the upper range")
            << QStringLiteral("Петрова\u0085\u009b2JАнна") << QString() << QString()
            << QStringLiteral("    незавершённый тест: IKS 2610002, Петрова  2JАнна, MAT 1201") << QString();
        QTest::newRow("a reason over two lines")
            << QString() << QStringLiteral("вопрос 2\n    незавершённый тест: IKS 1") << QString()
            << QStringLiteral("    тест, отложенный для оператора: IKS 2610004, Кузнецова Мария, ")
            << QStringLiteral(", причина вопрос 2     незавершённый тест: IKS 1");
        QTest::newRow("a file name over two lines")
            << QString() << QString() << QStringLiteral("1\n    незавершённый тест: IKS 1, Иванов")
            << QStringLiteral("  FOLDER/journal.sqlite.unreadable-1     незавершённый тест: IKS 1, Иванов "
                              "(учётная запись exam):")
            << QString();
        QTest::newRow("a file name with a shell's echo escapes")
            << QString() << QString() << QStringLiteral("1\\n    \\0057home\\c")
            << QStringLiteral("  FOLDER/journal.sqlite.unreadable-1\\n    \\0057home\\c (учётная запись exam):")
            << QString();
    }

    // A journal in a student's home may be anything: what it lists is bounded, and a journal whose
    // tables are not the client's is not read at all.
    void aJournalListsABoundedPart_data()
    {
        QTest::addColumn<QString>("plant"); // SQL run on the journal after the client wrote it
        QTest::addColumn<QString>("said");  // in the listing
        QTest::addColumn<int>("entries");   // lines of unfinished tests listed
        QTest::newRow("many tests")
            << QStringLiteral("INSERT INTO test (uid_stud, uid_bank, iks, fio, discipline, started) SELECT uid_stud, "
                              "uid_bank || n, "
                              "iks, fio, discipline, started FROM "
                              "test, (WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c LIMIT 80) "
                              "SELECT n FROM c)")
            << QStringLiteral("    … и другие записи этого вида") << 50;
        QTest::newRow("a long name") << QStringLiteral("UPDATE test SET fio = printf('%.100000c', 'я')")
                                     << QStringLiteral(", ") + QString(190, u'я') << 1;
        QTest::newRow("a long name in few characters")
            << QStringLiteral("UPDATE test SET fio = CAST(x'c3' AS TEXT) || replace(hex(zeroblob(50000)), '0', "
                              "CAST(x'80' AS TEXT))")
            << QStringLiteral("незавершённый тест: IKS 2610002") << 1;
        QTest::newRow("a view in place of the tests")
            << QStringLiteral("ALTER TABLE test RENAME TO kept; CREATE VIEW test AS WITH RECURSIVE n(i) AS (SELECT 1 "
                              "UNION ALL SELECT i + 1 FROM n) SELECT 's' uid_stud, 'b' uid_bank, i iks, '{}' "
                              "discipline, 'now' started, 'f' fio FROM n")
            << QStringLiteral("журнал не удалось прочитать") << 0;
    }

    // The client follows a link to its journal; root does not read through it, and a purge does
    // not go on as if no journal were there.
    void aLinkedJournalIsNamed_data()
    {
        QTest::addColumn<bool>("folder"); // the journal folder is the link, else the journal
        QTest::newRow("a linked folder") << true;
        QTest::newRow("a linked journal") << false;
    }

    void aLinkedJournalIsNamed()
    {
        QFETCH(bool, folder);
        Workstation w;
        prepare(w, false);
        if (QTest::currentTestFailed())
            return;
        const QString elsewhere = w.home + QStringLiteral("/elsewhere");
        {
            AnswerJournal journal(elsewhere);
            journal.begin(journal_samples::unfinishedTest());
        }
        QVERIFY(QDir(w.folder).removeRecursively());
        const QString link = folder ? w.folder : w.folder + QStringLiteral("/journal.sqlite");
        QVERIFY(QDir().mkpath(QFileInfo(link).path()));
        QVERIFY(QFile::link(folder ? elsewhere : elsewhere + QStringLiteral("/journal.sqlite"), link));
        int status = -1;
        const QString said = run(w, QStringLiteral("purge"), false, status);
        QCOMPARE(status, 1);
        QVERIFY2(said.contains(link + QStringLiteral(" (учётная запись exam):")) &&
                     said.contains(QStringLiteral("символическая ссылка")),
                 qPrintable(said));
        QVERIFY(QFile::exists(w.cert));
    }

    // Journals the client set aside, however many, are listed within bounds, each once.
    void manySetAsideJournals()
    {
        Workstation w;
        prepare(w, false);
        if (QTest::currentTestFailed())
            return;
        for (int i = 0; i < 80; ++i) {
            const QString name = w.folder + QStringLiteral("/journal.sqlite.unreadable-%1").arg(i);
            for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QVERIFY(write(name + suffix, "not a journal"));
        }
        int status = -1;
        const QString said = run(w, QStringLiteral("remove"), false, status);
        QVERIFY2(status == 0, qPrintable(said));
        QCOMPARE(said.count(QStringLiteral("отложил для оператора")), 50);
        QVERIFY(said.contains(QStringLiteral("… и другие журналы, отложенные для оператора")));
        QVERIFY2(!said.contains(QStringLiteral("-wal (")) && !said.contains(QStringLiteral("-shm (")),
                 qPrintable(said));
    }

    void aJournalListsABoundedPart()
    {
        QFETCH(QString, plant);
        QFETCH(QString, said);
        QFETCH(int, entries);
        Workstation w;
        prepare(w, false);
        if (QTest::currentTestFailed())
            return;
        {
            AnswerJournal journal(w.folder);
            journal.begin(journal_samples::unfinishedTest());
        }
        const QString file = w.folder + QStringLiteral("/journal.sqlite");
        QCOMPARE(QProcess::execute(QStringLiteral("sqlite3"), {file, plant}), 0);
        int status = -1;
        const QString listing = run(w, QStringLiteral("remove"), false, status);
        QVERIFY2(status == 0, qPrintable(listing));
        QVERIFY2(listing.contains(said), qPrintable(listing.left(2000)));
        QCOMPARE(listing.count(QStringLiteral("незавершённый тест: IKS")), entries);
        QVERIFY2(listing.size() < 40000, qPrintable(QString::number(listing.size())));
    }

    void oneLineEach()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QFETCH(QString, fileSuffix);
        QFETCH(QString, begins);
        QFETCH(QString, ends);

        Workstation w;
        prepare(w, false);
        if (QTest::currentTestFailed())
            return;
        {
            AnswerJournal journal(w.folder);
            if (!name.isEmpty()) {
                JournaledTest t = journal_samples::unfinishedTest();
                t.studentName = name;
                journal.begin(t);
            }
            if (!reason.isEmpty())
                journal_samples::keepSetAsideTest(journal, reason);
        }
        if (!fileSuffix.isEmpty())
            QVERIFY(write(w.folder + QStringLiteral("/journal.sqlite.unreadable-") + fileSuffix, "not a journal"));
        int status = -1;
        const QString said = run(w, QStringLiteral("remove"), false, status);
        QVERIFY2(status == 0, qPrintable(said));
        begins.replace(QStringLiteral("FOLDER"), w.folder);
        const QStringList lines = said.split(u'\n');
        QVERIFY2(std::any_of(lines.begin(), lines.end(),
                             [&](const QString &line) { return line.startsWith(begins) && line.endsWith(ends); }),
                 qPrintable(said));
    }
};

QTEST_GUILESS_MAIN(TestPackageRemoval)
#include "tst_package_removal.moc"
