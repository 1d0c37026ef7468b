// quizorium-tool journal show on a journal the client wrote: the unfinished tests, then the
// results waiting for the database.

#include "journal/answer_journal.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kStudent = QStringLiteral("{00000000-0000-0000-0000-000000000041}");
const QString kOther = QStringLiteral("{00000000-0000-0000-0000-000000000042}");
const QString kBank = QStringLiteral("{00000000-0000-0000-0000-000000001001}");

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
        QTest::addColumn<QStringList>("lines"); // each line's beginning
        const QString testsHeader =
            QStringLiteral("uid_stud\tIKS\tdiscipline\tstarted\telapsed\tlimit\tanswered\tquestions");
        const QString test = kOther + QStringLiteral("\t2610002\tMAT 1201 Математика\t");
        const QString none = QStringLiteral("(no unfinished tests)");
        const QString pendingHeader = QStringLiteral("uid_stud\tIKS\tstudent\tdiscipline\tfinished\tstate");
        // Finished 10:15:30 UTC, shown in the zone of the workstation, five hours east.
        const QString result = kStudent + QStringLiteral("\t2610001\tИванов Иван\tМатематика\t2024-03-01 "
                                                         "15:15:30\tожидает сохранения");
        const QString setAsideHeader = QStringLiteral("uid_stud\tIKS\tuid_bank\tdiscipline\tset aside\tstate\treason");
        const QString setAside = kOther + QStringLiteral("\t2610002\t") + kBank +
                                 QStringLiteral("\tMAT 1201 Математика\t") +
                                 QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd"));
        QTest::newRow("empty") << false << false << false << QStringList{testsHeader, none};
        QTest::newRow("a test") << true << false << false << QStringList{testsHeader, test};
        QTest::newRow("a result") << false << true << false
                                  << QStringList{testsHeader, none, {}, pendingHeader, result};
        QTest::newRow("both") << true << true << false << QStringList{testsHeader, test, {}, pendingHeader, result};
        QTest::newRow("a test set aside")
            << true << false << true << QStringList{testsHeader, none, {}, setAsideHeader, setAside};
    }

    void listing()
    {
        QFETCH(bool, unfinished);
        QFETCH(bool, pending);
        QFETCH(bool, setAside);
        QFETCH(QStringList, lines);
        const QString folder = dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
        {
            AnswerJournal journal(folder);
            if (unfinished) {
                JournaledTest t;
                t.uid_stud = kOther;
                t.iks = QStringLiteral("2610002");
                t.discipline.uid_bank = kBank;
                t.discipline.codedis_ru = QStringLiteral("MAT 1201");
                t.discipline.namedis_ru = QStringLiteral("Математика");
                t.questions.resize(3);
                journal.begin(t);
                if (setAside)
                    journal.setAside(kOther, kBank, QStringLiteral("вопрос 2 повторяется"));
            }
            if (pending) {
                PendingResult r;
                r.uidStud = kStudent;
                r.uidBank = kBank;
                r.iks = QStringLiteral("2610001");
                r.studentName = QStringLiteral("Иванов Иван");
                r.discipline = QStringLiteral("Математика");
                r.finished = QDateTime(QDate(2024, 3, 1), QTime(10, 15, 30), Qt::UTC);
                r.insert.set(QStringLiteral("kv"), 3);
                journal.keepPending(r);
            }
        }
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TZ"), QStringLiteral("UTC-5"));
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(QUIZ_TOOL_PATH),
                   {QStringLiteral("journal"), QStringLiteral("show"), QStringLiteral("--data-folder"), folder});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        QString output = QString::fromUtf8(tool.readAllStandardOutput());
        QVERIFY(output.endsWith(u'\n'));
        output.chop(1);
        const QStringList shown = output.split(u'\n');
        QCOMPARE(shown.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(lines[i].isEmpty() ? shown[i].isEmpty() : shown[i].startsWith(lines[i]), qPrintable(shown[i]));
        if (setAside)
            QVERIFY2(shown.last().endsWith(QStringLiteral("\tне прошёл проверку\tвопрос 2 повторяется")),
                     qPrintable(shown.last()));
    }
};

QTEST_GUILESS_MAIN(TestJournalShow)
#include "tst_journal_show.moc"
