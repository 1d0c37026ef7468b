// quizorium-tool journal show on a journal the client wrote: the file read, the unfinished tests,
// the results waiting for the database and the tests set aside; whose journal it reads. journal
// clear --result on a result the database refused.

#include "journal/answer_journal.h"
#include "journal_read.h"
#include "journal_samples.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

namespace {

using journal_samples::kBank;
using journal_samples::kOther;
using journal_samples::kPhysics;
using journal_samples::kStudent;
using journal_samples::kThird;

// Three questions: the first and second answered, the third not.
const QByteArray kDetail = R"(<?xml version="1.0" encoding="UTF-8"?><RES>)"
                           R"(<VOPROS rowid="1" uid_vop="{00000000-0000-0000-0000-000000008001}" idvop="7" Tema="T")"
                           R"( PravOtv="A" VashOtv="A" Ball="1" ZakOtk="0" TypeVop="0" typeshab="100"/>)"
                           R"(<VOPROS rowid="2" uid_vop="{00000000-0000-0000-0000-000000008002}" idvop="8" Tema="T")"
                           R"( PravOtv="AC" VashOtv="BC" Ball="2" ZakOtk="0" TypeVop="0" typeshab="300"/>)"
                           R"(<VOPROS rowid="3" uid_vop="{00000000-0000-0000-0000-000000008003}" idvop="9" Tema="T")"
                           R"( PravOtv="42" VashOtv="" Ball="3" ZakOtk="0" TypeVop="0" typeshab="200"/></RES>)";

struct Run
{
    int status = -1;
    QStringList out; // its lines
    QString err;
};

// The tool in a zone five hours east of UTC; SUDO_USER and HOME as given.
Run journalTool(const QStringList &args, const QString &sudoUser = {}, const QString &home = {})
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC-5"));
    env.remove(QStringLiteral("SUDO_USER"));
    if (!sudoUser.isEmpty())
        env.insert(QStringLiteral("SUDO_USER"), sudoUser);
    if (!home.isEmpty())
        env.insert(QStringLiteral("HOME"), home);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(QUIZ_TOOL_PATH), QStringList{QStringLiteral("journal")} + args);
    if (!tool.waitForFinished(30000))
        return {};
    QString out = QString::fromUtf8(tool.readAllStandardOutput());
    if (out.endsWith(u'\n'))
        out.chop(1);
    return {tool.exitCode(), out.isEmpty() ? QStringList{} : out.split(u'\n'),
            QString::fromUtf8(tool.readAllStandardError())};
}

// An account of the user database other than this process's and root's.
QString otherAccount()
{
    QString name;
    ::setpwent();
    while (const passwd *entry = ::getpwent())
        if (entry->pw_uid != ::getuid() && entry->pw_uid != 0) {
            name = QString::fromLocal8Bit(entry->pw_name);
            break;
        }
    ::endpwent();
    return name;
}

QString journalOf(const QString &account)
{
    const passwd *entry =
        account.isEmpty() ? ::getpwuid(::getuid()) : ::getpwnam(QFile::encodeName(account).constData());
    return entry ? QFile::decodeName(entry->pw_dir) + QStringLiteral("/.local/share/quizorium-student/journal.sqlite")
                 : QString();
}

// Today as the tool's zone has it.
QString todayFiveHoursEast()
{
    return QDateTime::currentDateTimeUtc().addSecs(5 * 3600).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

class TestJournalShow : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void listing_data()
    {
        QTest::addColumn<bool>("unfinished");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("setAside");     // the test failed the check at its resume
        QTest::addColumn<bool>("refused");      // the result was refused as a second one of its discipline
        QTest::addColumn<QStringList>("lines"); // each line's beginning, after the one naming the file
        const QString testsHeader =
            QStringLiteral("uid_stud\tIKS\tstudent\tdiscipline\tstarted\telapsed\tlimit\tanswered\tquestions");
        const QString test =
            kOther + QStringLiteral("\t2610002\tПетрова Анна\tMAT 1201 Математика\t") + todayFiveHoursEast();
        const QString none = QStringLiteral("(незавершённых тестов нет)");
        const QString pendingHeader = QStringLiteral("uid_stud\tIKS\tstudent\tdiscipline\tfinished\tstate");
        // Finished 10:15:30 UTC: local time, with the offset.
        const QString result = kStudent + QStringLiteral("\t2610001\tИванов Иван\tМатематика\t2024-03-01 "
                                                         "15:15:30 +05:00\tожидает сохранения");
        const QString setAsideHeader =
            QStringLiteral("uid_stud\tIKS\tstudent\tuid_bank\tdiscipline\tset_aside\tstate\treason");
        const QString setAside = kOther + QStringLiteral("\t2610002\tПетрова Анна\t") + kBank +
                                 QStringLiteral("\tMAT 1201 Математика\t") + todayFiveHoursEast();
        const QString refusedHeader = QStringLiteral(
            "uid_stud\tIKS\tstudent\tuid_bank\tdiscipline\tfinished\tset_aside\tstate\treason\tscore\tanswers");
        const QString refused = kStudent + QStringLiteral("\t2610001\tИванов Иван\t") + kBank +
                                QStringLiteral("\tМатематика\t2024-03-01 15:15:30 +05:00\t") + todayFiveHoursEast();
        QTest::newRow("empty") << false << false << false << false << QStringList{testsHeader, none};
        QTest::newRow("a test") << true << false << false << false << QStringList{testsHeader, test};
        QTest::newRow("a result") << false << true << false << false
                                  << QStringList{testsHeader, none, {}, pendingHeader, result};
        QTest::newRow("both") << true << true << false << false
                              << QStringList{testsHeader, test, {}, pendingHeader, result};
        QTest::newRow("a test set aside")
            << true << false << true << false << QStringList{testsHeader, none, {}, setAsideHeader, setAside};
        QTest::newRow("a result set aside")
            << false << true << false << true << QStringList{testsHeader, none, {}, refusedHeader, refused};
    }

    void listing()
    {
        QFETCH(bool, unfinished);
        QFETCH(bool, pending);
        QFETCH(bool, setAside);
        QFETCH(bool, refused);
        QFETCH(QStringList, lines);
        const QString folder = dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
        {
            AnswerJournal journal(folder);
            if (unfinished) {
                journal.begin(journal_samples::unfinishedTest());
                if (setAside)
                    journal.setAside(kOther, kBank, QStringLiteral("вопрос 2 повторяется"));
            }
            if (pending) {
                PendingResult r = journal_samples::pendingResult();
                if (refused)
                    r.insert.set(QStringLiteral("kp"), 2.0)
                        .set(QStringLiteral("sb"), qint64(6))
                        .set(QStringLiteral("nb"), 4.0)
                        .set(QStringLiteral("procentvop"), 67.0)
                        .set(QStringLiteral("procentball"), 67.0)
                        .set(QStringLiteral("oDetailres"), kDetail);
                journal.keepPending(r, journal_samples::kSuperseded);
                if (refused)
                    journal.setAsidePending(kStudent, kBank, QStringLiteral("есть другой результат"));
            }
        }
        const Run run = journalTool({QStringLiteral("show"), QStringLiteral("--data-folder"), folder});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out.value(0), QStringLiteral("# журнал: ") + folder + QStringLiteral("/journal.sqlite"));
        const QStringList shown = run.out.mid(1);
        QCOMPARE(shown.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(lines[i].isEmpty() ? shown[i].isEmpty() : shown[i].startsWith(lines[i]), qPrintable(shown[i]));
        if (unfinished && !setAside)
            QVERIFY2(shown[1].section(u'\t', 4, 4).endsWith(QStringLiteral(" +05:00")), qPrintable(shown[1]));
        if (setAside)
            QVERIFY2(shown.last().endsWith(QStringLiteral(" +05:00\tне прошёл проверку\tвопрос 2 повторяется")),
                     qPrintable(shown.last()));
        // With what the operator needs to carry it over: the score and every answer by its number.
        if (refused)
            QVERIFY2(shown.last().endsWith(QStringLiteral(" +05:00\tне записан\tесть другой результат\tправильных 2 "
                                                          "из 3 (67 %), баллов 4 из 6 (67 %)\t1: A; 2: BC; 3: ")),
                     qPrintable(shown.last()));
    }

    // The operator lets go of a result the database refused: it goes, with its answers, and the
    // tool says so truly (the database keeps its earlier result, so the discipline does not open
    // again); what else the journal keeps stays. One that is not there is a failure that says so.
    void clearingARefusedResult_data()
    {
        QTest::addColumn<QString>("student");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("the refused result") << kThird << kPhysics << true;
        QTest::newRow("typed in lower case") << kThird.toLower() << kPhysics.toLower() << true;
        QTest::newRow("a result that waits, not refused") << kStudent << kBank << false;
    }

    void clearingARefusedResult()
    {
        QFETCH(QString, student);
        QFETCH(QString, bank);
        QFETCH(bool, cleared);
        const QString folder = dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
        {
            AnswerJournal journal(folder);
            journal.keepPending(journal_samples::pendingResult(), journal_samples::kSuperseded);
            journal_samples::keepRefusedResult(journal);
        }
        const Run run =
            journalTool({QStringLiteral("clear"), QStringLiteral("--student"), student, QStringLiteral("--bank"), bank,
                         QStringLiteral("--result"), QStringLiteral("--data-folder"), folder});
        QCOMPARE(run.status, cleared ? 0 : 1);
        if (cleared)
            QCOMPARE(run.out, QStringList{QStringLiteral(
                                  "Результат, не принятый базой данных, снят: его ответы больше не хранятся на этом "
                                  "компьютере. В базе данных остаётся результат студента по этой дисциплине, "
                                  "сохранённый ранее.")});
        else
            QCOMPARE(run.err, QStringLiteral("quizorium-tool journal: результата студента %1 по банку %2, не "
                                             "принятого сервером, нет\n")
                                  .arg(student, bank));
        QString unreadable;
        const JournalContents left = readJournal(folder, unreadable);
        QCOMPARE(left.setAsideResults.size(), std::size_t(cleared ? 0 : 1));
        QCOMPARE(left.pending.size(), std::size_t(1));
    }

    // No journal is no empty journal: the operator is looking in the wrong place.
    void aFolderWithoutAJournalFails_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("missing") << dir.filePath(QStringLiteral("nothing-here"));
        QTest::newRow("no journal in it") << dir.path();
    }

    void aFolderWithoutAJournalFails()
    {
        QFETCH(QString, folder);
        const Run run = journalTool({QStringLiteral("show"), QStringLiteral("--data-folder"), folder});
        QCOMPARE(run.status, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith(
                     QStringLiteral("quizorium-tool journal: %1/journal.sqlite: журнала клиента нет").arg(folder)),
                 qPrintable(run.err));
    }

    // The account's journal is under the home the user database gives it, whatever HOME says;
    // under sudo, the journal of the account that called it.
    void anAccountsJournalIsFoundByItsName_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("sudoUser");
        QTest::addColumn<QString>("account"); // whose journal is read; empty: this process's
        const QString other = otherAccount();
        QVERIFY(!other.isEmpty());
        QTest::newRow("--user") << QStringList{QStringLiteral("--user"), other} << QString() << other;
        QTest::newRow("the caller") << QStringList{} << QString() << QString();
        // Outside root, SUDO_USER is a variable anybody may set: it changes nothing.
        QTest::newRow("under sudo") << QStringList{} << other << (::getuid() == 0 ? other : QString());
    }

    void anAccountsJournalIsFoundByItsName()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, sudoUser);
        QFETCH(QString, account);
        const QString path = journalOf(account);
        const Run run = journalTool(QStringList{QStringLiteral("show")} + args, sudoUser, dir.path());
        // Whether that account ever ran the client or not, the file read or looked for is named.
        if (run.status == 0)
            QVERIFY2(run.out.value(0).startsWith(QStringLiteral("# журнал: %1 (учётная запись ").arg(path)),
                     qPrintable(run.out.value(0)));
        else
            QVERIFY2(run.err.startsWith(QStringLiteral("quizorium-tool journal: %1: ").arg(path)), qPrintable(run.err));
    }

    // Another account's private folder is closed: the tool says that root reads it, not that
    // there is no journal.
    void anotherAccountsJournalNeedsRoot()
    {
        if (::getuid() != 0)
            QSKIP("run as root, the test becomes another account for the tool");
        // The build folder may be closed to other accounts (a checkout in root's home): the other
        // account runs a copy of the tool from a folder it reaches.
        QTemporaryDir reachable;
        QVERIFY(QFile::setPermissions(reachable.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                            QFile::ReadOther | QFile::ExeOther));
        const QString copy = reachable.filePath(QStringLiteral("quizorium-tool"));
        QVERIFY(QFile::copy(QStringLiteral(QUIZ_TOOL_PATH), copy));
        QProcess tool;
        tool.setWorkingDirectory(reachable.path());
        tool.start(QStringLiteral("setpriv"),
                   {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                    copy, QStringLiteral("journal"), QStringLiteral("show"), QStringLiteral("--user"),
                    QStringLiteral("root")});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 1);
        QVERIFY2(QString::fromUtf8(tool.readAllStandardError()).contains(QStringLiteral("читает только root")),
                 "the refusal names root");
    }

    void anUnknownAccountFails()
    {
        const Run run =
            journalTool({QStringLiteral("show"), QStringLiteral("--user"), QStringLiteral("no-such-account-42")});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral(
                              "quizorium-tool journal: учётной записи no-such-account-42 нет в базе пользователей\n"));
        const Run both = journalTool({QStringLiteral("show"), QStringLiteral("--user"), QStringLiteral("a"),
                                      QStringLiteral("--data-folder"), dir.path()});
        QCOMPARE(both.status, 2);
        QCOMPARE(both.err.split(u'\n').value(1), QStringLiteral("Справка: quizorium-tool journal --help"));
    }
};

QTEST_GUILESS_MAIN(TestJournalShow)
#include "tst_journal_show.moc"
