// The workstation's answer journal: what it keeps, for whom, and what survives a killed process.

#include "journal/answer_journal.h"
#include "journal/student_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The journal finds an entry by student and bank together. The two ids differ in their last digit
// only, so a lookup that compares loosely would show the wrong student's test.
const QString kStudent = QStringLiteral("{00000000-0000-0000-0000-000000000041}");
const QString kOther = QStringLiteral("{00000000-0000-0000-0000-000000000042}");

// The bank id is the other half of the journal's key. The 45 seconds a question and 3 questions
// here give the limit of 135 seconds in journaled().
DisciplineRecord discipline()
{
    DisciplineRecord d;
    d.uid_bank = QStringLiteral("{00000000-0000-0000-0000-000000001001}");
    d.uid_dis = QStringLiteral("{00000000-0000-0000-0000-000000002001}");
    d.id_bank = 7;
    d.namedis_ru = QStringLiteral("Математика");
    d.nameviborka_ru = QStringLiteral("по темам");
    d.timer_vop = 45;
    d.allvop = 3;
    return d;
}

// Rows 0 to 2 become positions 1 to 3, numbers 11 to 13 and ids ending in 5001 to 5003. The points
// 1 + 2 + 3 make the 6 that pendingResult() stores as sb.
std::vector<TestQuestion> questions()
{
    std::vector<TestQuestion> out;
    for (int i = 1; i <= 3; ++i) {
        TestQuestion q;
        q.position = i;
        q.id = QStringLiteral("{00000000-0000-0000-0000-00000000500%1}").arg(i);
        q.number = 10 + i;
        q.topic = QStringLiteral("Тема «%1»").arg(i);
        // The word occurs nowhere else in the test data, so finding its bytes in a file means that
        // a key was written there.
        q.key = QStringLiteral("КЛЮЧ%1").arg(i);
        q.kind = i == 3 ? QuestionKind::Typed : QuestionKind::SingleChoice;
        q.points = i;
        q.document = QByteArray(1000, 'p'); // not journaled: fetched again from the bank
        q.documentSize = 1000;
        out.push_back(q);
    }
    return out;
}

JournaledTest journaled()
{
    JournaledTest t;
    t.uid_stud = kStudent;
    t.iks = QStringLiteral("2610001");
    t.discipline = discipline();
    // The values go in by position. Of the three flags only countByQuestions is false, so swapping
    // it with a neighbour is noticed when the test is read back.
    t.settings = {45, true, false, true, QStringLiteral("{00000000-0000-0000-0000-000000003001}")};
    t.questions = questions();
    t.limitSeconds = 135;
    return t;
}

} // namespace

class TestAnswerJournal : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // The temporary directory makes only its own root. This subfolder is left for the journal to
    // create, so its permissions are the journal's work.
    QString folder() const { return dir.filePath(QStringLiteral("data")); }

private Q_SLOTS:
    // Runs before each test and each data row, so no journal is carried from one to the next. The
    // blocked file of two tests lies beside this folder and is not removed here.
    void init() { QDir(folder()).removeRecursively(); }

    void keepsTheTestAndEveryAnswer()
    {
        {
            AnswerJournal journal(folder());
            QVERIFY(journal.problem().isEmpty());
            journal.begin(journaled());
            // Rows count from 0, positions from 1: row 2 below is the question at position 3. The
            // last number is the time spent on the test so far, in milliseconds.
            journal.recordAnswer(kStudent, discipline().uid_bank, 0, QStringLiteral("B"), 12000);
            journal.recordAnswer(kStudent, discipline().uid_bank, 2, QStringLiteral("сорок два"), 30000);
            journal.recordProgress(kStudent, discipline().uid_bank, 33450, 2);
        }
        // The first journal went out of scope above, so everything compared from here on was read
        // back from the files.
        AnswerJournal again(folder());
        const auto tests = again.unfinished(kStudent);
        QCOMPARE(int(tests.size()), 1);
        const JournaledTest &t = tests.front();
        QCOMPARE(t.iks, QStringLiteral("2610001"));
        QCOMPARE(t.discipline.namedis_ru, QStringLiteral("Математика"));
        QCOMPARE(t.discipline.id_bank, 7);
        QCOMPARE(t.discipline.nameviborka_ru, QStringLiteral("по темам"));
        QCOMPARE(t.settings.secondsPerQuestion, 45);
        QVERIFY(t.settings.countByPoints && !t.settings.countByQuestions && t.settings.checkControlDate);
        QCOMPARE(t.settings.uid_traj, QStringLiteral("{00000000-0000-0000-0000-000000003001}"));
        // journaled() sets no start time, so this one cannot be compared exactly; a minute leaves
        // room for a slow machine.
        QVERIFY(qAbs(t.started.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        // Row 1 was never answered and must stay out of the count, though it comes back with the
        // others.
        QCOMPARE(t.answeredCount(), 2);
        QCOMPARE(t.limitSeconds, 135);
        QCOMPARE(t.elapsedMs, 33450);
        QCOMPARE(t.elapsedSeconds(), 33);
        QCOMPARE(t.currentRow, 2);
        QCOMPARE(int(t.questions.size()), 3);
        QCOMPARE(t.questions[0].answer, QStringLiteral("B"));
        QCOMPARE(t.questions[1].answer, QString());
        QCOMPARE(t.questions[2].answer, QStringLiteral("сорок два"));
        QCOMPARE(t.questions[2].id, questions()[2].id);
        QCOMPARE(t.questions[2].position, 3);
        // The keys and points never reach the workstation's disk: a resumed test reads them again.
        QVERIFY(t.questions[2].key.isEmpty() && t.questions[2].points == 0 && t.questions[0].document.isEmpty());
        // All files of the folder are read, not just the database, because a key could also be
        // left in the write-ahead log. The three keys share the word looked for, so one search
        // covers them.
        for (const QString &name : QDir(folder()).entryList(QDir::Files)) {
            QFile file(QDir(folder()).filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains(QStringLiteral("КЛЮЧ").toUtf8()), qPrintable(name));
        }
        // Another student's test is never shown; once stored, the entry goes.
        QVERIFY(again.unfinished(kOther).empty());
        again.remove(kStudent, discipline().uid_bank);
        QVERIFY(again.unfinished(kStudent).empty());
    }

    void onlyTheUserReadsIt()
    {
        AnswerJournal journal(folder());
        // Only the masked bits are compared and all must be clear; the owner's own rights are left
        // out. Without the execute bit others cannot reach a file in the folder even if they know
        // its name.
        QCOMPARE(QFileInfo(folder()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
                 QFile::Permissions());
        QCOMPARE(QFileInfo(journal.filePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
    }

    void aCommittedAnswerSurvivesAKilledProcess()
    {
        // The child opens its own journal after the fork, since an SQLite connection must not be
        // carried into another process.
        const pid_t child = fork();
        if (child == 0) {
            AnswerJournal journal(folder());
            journal.begin(journaled());
            journal.recordAnswer(kStudent, discipline().uid_bank, 1, QStringLiteral("C"), 57000);
            // SIGKILL cannot be caught, so no destructor runs and SQLite gets no chance to close
            // the database or fold in its log.
            raise(SIGKILL); // between two answers, as a power cut or kill -9 would
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        // Without this check a child that failed early, or reached _exit, would look like a
        // journal that lost its data.
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        AnswerJournal journal(folder());
        QVERIFY(journal.problem().isEmpty());
        const auto tests = journal.unfinished(kStudent);
        QCOMPARE(int(tests.size()), 1);
        QCOMPARE(tests.front().questions[1].answer, QStringLiteral("C"));
        // The child never called recordProgress, so the time was saved along with the answer
        // itself.
        QCOMPARE(tests.front().elapsedSeconds(), 57);
    }

    void aJournalSetAsideKeepsItsLog()
    {
        const pid_t child = fork();
        if (child == 0) {
            AnswerJournal journal(folder());
            journal.begin(journaled());
            journal.recordAnswer(kStudent, discipline().uid_bank, 1, QStringLiteral("C"), 5000);
            raise(SIGKILL); // the committed answers are in the write-ahead log only
            _exit(0);
        }
        waitpid(child, nullptr, 0);
        const QString path = QDir(folder()).filePath(QStringLiteral("journal.sqlite"));
        // The size is noted before anything opens the journal again, to show later that the log
        // was moved untouched, neither folded in nor cut short.
        const qint64 log = QFileInfo(path + QStringLiteral("-wal")).size();
        QVERIFY(log > 0);
        // The file cannot be opened any more (root reads whatever the mode says: a folder then).
        if (::getuid() == 0) {
            // The log stays behind under its old name beside a folder that now bears the
            // database's name, which not even root can open as a file.
            QVERIFY(QFile::rename(path, path + QStringLiteral(".moved")));
            QVERIFY(QDir().mkdir(path));
        } else {
            QVERIFY(QFile::setPermissions(path, {}));
        }
        AnswerJournal journal(folder());
        QVERIFY(!journal.problem().isEmpty());
        const QStringList logs = QDir(folder()).entryList({QStringLiteral("journal.sqlite.unreadable-*-wal")});
        // The log has to move together with its database. Left behind, it would lie beside the new
        // journal under that journal's own log name, and the answers in it would be lost to the
        // operator.
        QCOMPARE(logs.size(), 1);
        QCOMPARE(QFileInfo(QDir(folder()).filePath(logs.first())).size(), log);
        QVERIFY(journal.unfinished(kStudent).empty()); // the new journal starts empty, not from the old log
        for (const QString &name : QDir(folder()).entryList({QStringLiteral("journal.sqlite.unreadable-*")}))
            QFile::remove(QDir(folder()).filePath(name));
    }

    void aStudentIsHeldByOneLivingClient()
    {
        int ready[2];
        // The pipe is made before the fork so that both processes share it. The child sends one
        // byte once it has tried the lock.
        QCOMPARE(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            StudentLock lock(folder());
            const char taken = lock.take(kStudent) ? 'y' : 'n';
            (void)write(ready[1], &taken, 1);
            // The lock object must stay alive in a living process; returning from here would
            // release it.
            pause(); // holds the lock until killed
            _exit(0);
        }
        char taken = 0;
        // Blocks until the child has reported, so the checks below cannot run before the lock is
        // taken.
        QCOMPARE(read(ready[0], &taken, 1), 1);
        QCOMPARE(taken, 'y');
        QVERIFY(anyStudentHeld(folder())); // so no update may replace the programs now
        StudentLock mine(folder());
        // A refused take leaves the object usable: the same lock goes on to take the other student
        // on the next line.
        QVERIFY(!mine.take(kStudent));
        QVERIFY(mine.take(kOther)); // another student of the same workstation user
        // The holder dies without a word: its lock is taken over.
        kill(child, SIGKILL);
        // Once waitpid returns the child is really gone; a check made straight after kill could
        // still find it alive.
        waitpid(child, nullptr, 0);
        // This lock still holds the other student, and anyStudentHeld asks about the whole folder,
        // so it would answer true without this release.
        mine.release();
        QVERIFY(!anyStudentHeld(folder()));
        StudentLock next(folder());
        QVERIFY(next.take(kStudent));
        ::close(ready[0]);
        ::close(ready[1]);
    }

    void aFolderThatTakesNothingKeepsNobodyOut()
    {
        // A file where the folder should be: nothing can be made there, not even by root.
        const QString blocked = dir.filePath(QStringLiteral("blocked"));
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The constructor does not throw when it cannot make its folder: it reports through
        // isOpen() and problem(), and the later calls do nothing.
        AnswerJournal journal(blocked);
        QVERIFY(!journal.isOpen());
        QVERIFY(journal.problem().startsWith(QStringLiteral("Ход теста на этом компьютере не удаётся сохранять")));
        journal.begin(journaled()); // nothing to write to, and no failure either
        QVERIFY(journal.unfinished(kStudent).empty());
        // A lock that cannot be made counts as taken, or a workstation with a bad folder would
        // turn every student away.
        QVERIFY(StudentLock(blocked).take(kStudent));
        // The obstacle itself is left as it was, not deleted or replaced by a folder.
        QVERIFY(QFileInfo(blocked).isFile());
    }

    // The three faults come to light at different depths: in the header, in the version number,
    // and only when the pages are checked.
    void anUnreadableJournalIsSetAside_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("not a database") << QStringLiteral("not a database");
        QTest::newRow("another version") << QStringLiteral("another version");
        QTest::newRow("damaged pages") << QStringLiteral("damaged pages");
    }

    void anUnreadableJournalIsSetAside()
    {
        QFETCH(QString, fault);
        QDir().mkpath(folder());
        const QString path = QDir(folder()).filePath(QStringLiteral("journal.sqlite"));
        if (fault == u"not a database") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // About 11 kB of text. An SQLite file begins with a fixed signature, which this lacks.
            file.write(QByteArray("this is no database at all, just text that fills the page").repeated(200));
        } else {
            {
                // The journal has to be closed before its file is patched. The last connection to
                // close folds the log into the database; pages still waiting in a log would hide
                // the bytes overwritten below.
                AnswerJournal journal(folder());
                journal.begin(journaled());
            }
            QFile db(path);
            QVERIFY(db.open(QIODevice::ReadWrite));
            if (fault == u"another version") {
                // A journal written by a client of another version.
                db.seek(60); // the header's user_version
                // The field is four bytes, high byte first, so this sets version 9. Version 1 is
                // not refused: see anOlderJournalGainsPendingResults.
                db.write(QByteArray::fromHex("00000009"));
            } else {
                // Every page after the first (the schema's) overwritten at its start: the file opens
                // and names its version, and only a check of its pages finds the damage.
                db.seek(16); // the header's page size
                const QByteArray size = db.read(2);
                // Two bytes, high byte first: 0x10 0x00 gives 16 * 256 + 0 = 4096. The casts to
                // uchar matter because a plain char may be signed, and a byte of 0x80 would then
                // turn the size negative.
                const qint64 pageSize = (qint64(uchar(size[0])) << 8) | uchar(size[1]);
                // With a single page the loop below would damage nothing.
                QVERIFY(db.size() > pageSize);
                for (qint64 page = pageSize; page < db.size(); page += pageSize) {
                    db.seek(page);
                    // A table or index page after the first begins with a byte that names its
                    // type, and 0xff is not a valid one.
                    db.write(QByteArray(8, '\xff'));
                }
            }
        }
        AnswerJournal journal(folder());
        QVERIFY(journal.problem().startsWith(QStringLiteral("Сохранённый ход теста")));
        // Unlike the blocked folder, this one can be written, so a new journal takes the old one's
        // place and the student's next test is kept.
        QVERIFY(journal.isOpen());
        QVERIFY(journal.unfinished(kStudent).empty());
        // The old file is kept for the operator.
        const QStringList aside = QDir(folder()).entryList({QStringLiteral("journal.sqlite.unreadable-*")});
        QVERIFY(!aside.isEmpty());
        // Side files such as a log carry a further ending and do not match, so exactly one
        // database must have been set aside, under a name with eight digits and six.
        static const QRegularExpression stamped(QStringLiteral("^journal\\.sqlite\\.unreadable-\\d{8}-\\d{6}$"));
        QCOMPARE(aside.filter(stamped).size(), 1);
        for (const QString &name : aside)
            QFile::remove(QDir(folder()).filePath(name));
        // The new journal has to work, not merely be open.
        journal.begin(journaled());
        QCOMPARE(int(journal.unfinished(kStudent).size()), 1);
    }
};

QTEST_GUILESS_MAIN(TestAnswerJournal)
#include "tst_answer_journal.moc"
