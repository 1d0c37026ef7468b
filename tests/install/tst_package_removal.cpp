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

struct Run
{
    int status = -1;
    QString said;
};

} // namespace

class TestPackageRemoval : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void removal_data()
    {
        QTest::addColumn<bool>("unfinished");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("refused");      // a result the database did not take, kept for the operator
        QTest::addColumn<bool>("setAsideFile"); // a journal the client could not read, kept for the operator
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("anyway"); // QUIZORIUM_PURGE_ANYWAY=yes
        QTest::addColumn<bool>("purged");
        QTest::newRow("remove, nothing kept")
            << false << false << false << false << QStringLiteral("remove") << false << false;
        QTest::newRow("remove, a test") << true << false << false << false << QStringLiteral("remove") << false
                                        << false;
        QTest::newRow("remove, a result")
            << false << true << false << false << QStringLiteral("remove") << false << false;
        QTest::newRow("remove, a result refused")
            << false << false << true << false << QStringLiteral("remove") << false << false;
        QTest::newRow("purge, nothing kept")
            << false << false << false << false << QStringLiteral("purge") << false << true;
        QTest::newRow("purge, a test") << true << false << false << false << QStringLiteral("purge") << false << false;
        QTest::newRow("purge, a result") << false << true << false << false << QStringLiteral("purge") << false
                                         << false;
        QTest::newRow("purge, a result refused")
            << false << false << true << false << QStringLiteral("purge") << false << false;
        QTest::newRow("purge, both") << true << true << false << false << QStringLiteral("purge") << false << false;
        QTest::newRow("purge, an unreadable journal")
            << false << false << false << true << QStringLiteral("purge") << false << false;
        QTest::newRow("purge anyway, all three")
            << true << true << true << false << QStringLiteral("purge") << true << true;
    }

    void removal()
    {
        QFETCH(bool, unfinished);
        QFETCH(bool, pending);
        QFETCH(bool, refused);
        QFETCH(bool, setAsideFile);
        QFETCH(QString, action);
        QFETCH(bool, anyway);
        QFETCH(bool, purged);

        QTemporaryDir root;
        // The account reads its own journal and settings under the scratch root.
        QVERIFY(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ExeGroup | QFile::ExeOther));
        const uint uid = ::getuid() == 0 ? 64123 : ::getuid();
        const uint gid = ::getuid() == 0 ? 64123 : ::getgid();
        const QString home = root.filePath(QStringLiteral("home/exam"));
        QVERIFY(write(root.filePath(QStringLiteral("etc/passwd")),
                      QStringLiteral("root:x:0:0:root:/nonexistent:/bin/sh\nexam:x:%1:%2:Exam:/home/exam:/bin/bash\n")
                          .arg(uid)
                          .arg(gid)
                          .toUtf8()));
        const QString accounts = root.filePath(QStringLiteral("var/lib/AccountsService/users/exam"));
        QVERIFY(write(accounts, kAccounts));
        QVERIFY(write(home + QStringLiteral("/.dmrc"), kDmrc));
        const QString cert = root.filePath(QStringLiteral("opt/quizorium-student/Student.cert"));
        QVERIFY(write(cert, "secret"));
        const QString folder = home + QStringLiteral("/.local/share/quizorium-student");
        {
            AnswerJournal journal(folder);
            if (unfinished)
                journal.begin(journal_samples::unfinishedTest());
            if (pending)
                journal.keepPending(journal_samples::pendingResult());
            if (refused)
                journal_samples::keepRefusedResult(journal);
        }
        const QString aside = folder + QStringLiteral("/journal.sqlite.unreadable-20240301-101530");
        if (setAsideFile)
            QVERIFY(write(aside, "not a journal"));
        if (::getuid() == 0)
            QCOMPARE(QProcess::execute(QStringLiteral("chown"),
                                       {QStringLiteral("-R"), QStringLiteral("%1:%2").arg(uid).arg(gid), home}),
                     0);

        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DPKG_ROOT"), root.path());
        env.remove(QStringLiteral("QUIZORIUM_PURGE_ANYWAY"));
        if (anyway)
            env.insert(QStringLiteral("QUIZORIUM_PURGE_ANYWAY"), QStringLiteral("yes"));
        script.setProcessEnvironment(env);
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.setWorkingDirectory(root.path());
        script.start(QStringLiteral("sh"), {QStringLiteral(QUIZ_POSTRM), action});
        QVERIFY(script.waitForFinished(60000));
        const QString said = QString::fromUtf8(script.readAll());
        const bool notPurged = action == u"purge" && !purged;
        QCOMPARE(script.exitCode() != 0, notPurged);

        // Every journal stays where it is, and the operator reads what it keeps and where.
        QVERIFY(QFile::exists(folder + QStringLiteral("/journal.sqlite")));
        const bool kept = unfinished || pending || refused || setAsideFile;
        QVERIFY2(said.contains(folder) == kept, qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("(учётная запись exam)")) == kept, qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("незавершённый тест: IKS 2610002, Петрова Анна, MAT 1201 Математика")) ==
                     unfinished,
                 qPrintable(said));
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
        QCOMPARE(QFile::exists(cert), !purged);
        QCOMPARE(readAll(accounts), purged ? QByteArray("[User]\nLanguage=ru_RU.UTF-8\n") : kAccounts);
        QCOMPARE(readAll(home + QStringLiteral("/.dmrc")),
                 purged ? QByteArray("[Desktop]\nLanguage=ru_RU.utf8\n") : kDmrc);
        QCOMPARE(QFileInfo(home + QStringLiteral("/.dmrc")).ownerId(), uid);
    }
};

QTEST_GUILESS_MAIN(TestPackageRemoval)
#include "tst_package_removal.moc"
