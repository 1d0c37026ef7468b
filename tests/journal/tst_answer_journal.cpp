// The workstation's answer journal: what it keeps, for whom, and what survives a killed process.

#include "journal_read.h"

#include "data/sqlite_connection.h"
#include "journal/answer_journal.h"
#include "journal/student_lock.h"
#include "exam/journal_keeper.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kStudent = QStringLiteral("{00000000-0000-0000-0000-000000000041}");
const QString kOther = QStringLiteral("{00000000-0000-0000-0000-000000000042}");
// Why a waiting result that another of its discipline replaces goes to the operator.
const QString kSuperseded = QStringLiteral("сдан снова, пока ждал");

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

std::vector<TestQuestion> questions()
{
    std::vector<TestQuestion> out;
    for (int i = 1; i <= 3; ++i) {
        TestQuestion q;
        q.position = i;
        q.id = QStringLiteral("{00000000-0000-0000-0000-00000000500%1}").arg(i);
        q.number = 10 + i;
        q.topic = QStringLiteral("Тема «%1»").arg(i);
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
    t.studentName = QStringLiteral("Иванов Алексей Петрович");
    t.discipline = discipline();
    t.settings = {45, true, false, true, QStringLiteral("{00000000-0000-0000-0000-000000003001}")};
    t.questions = questions();
    t.limitSeconds = 135;
    return t;
}

// A result as a test finished while the database was away leaves it; extra goes between two
// parameters, so that their order is seen kept too.
PendingResult pendingResult(const QVariant &extra = QStringLiteral("extra"))
{
    PendingResult r;
    r.uidStud = kStudent;
    r.uidBank = discipline().uid_bank;
    r.iks = QStringLiteral("2610001");
    r.studentName = QStringLiteral("Иванов Иван Иванович");
    r.discipline = QStringLiteral("Математика");
    r.summary = QStringLiteral("Результат сохранён.\nДисциплина: Математика\nБаллов: 4 из 6 (67 %), оценка: B");
    r.finished = QDateTime(QDate(2024, 3, 1), QTime(10, 15, 30, 123), Qt::UTC);
    r.insert.set(QStringLiteral("uid_stud"), kStudent)
        .set(QStringLiteral("extra"), extra)
        .set(QStringLiteral("sb"), qint64(6));
    return r;
}

// Every byte of the journal's files: the database and its write-ahead log.
QByteArray journalBytes(const QString &folder)
{
    QByteArray all;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("journal.sqlite*")}, QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

} // namespace

class TestAnswerJournal : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString folder() const { return dir.filePath(QStringLiteral("data")); }

    // A journal file written as sql has it, not by the client: the file's path.
    QString writeJournal(const char *sql) const
    {
        QDir().mkpath(folder());
        const QString path = QDir(folder()).filePath(QStringLiteral("journal.sqlite"));
        SqliteConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE).exec(sql);
        return path;
    }

private Q_SLOTS:
    void init() { QDir(folder()).removeRecursively(); }

    void keepsTheTestAndEveryAnswer()
    {
        {
            AnswerJournal journal(folder());
            QVERIFY(toldOf(journal).isEmpty());
            journal.begin(journaled());
            journal.recordAnswer(kStudent, discipline().uid_bank, 0, QStringLiteral("B"), 12000);
            journal.recordAnswer(kStudent, discipline().uid_bank, 2, QStringLiteral("сорок два"), 30000);
            journal.recordProgress(kStudent, discipline().uid_bank, 33450, 2);
        }
        AnswerJournal again(folder());
        const auto tests = again.unfinished(kStudent);
        QCOMPARE(int(tests.size()), 1);
        const JournaledTest &t = tests.front();
        QCOMPARE(t.iks, QStringLiteral("2610001"));
        QCOMPARE(t.studentName, QStringLiteral("Иванов Алексей Петрович"));
        QCOMPARE(t.discipline.namedis_ru, QStringLiteral("Математика"));
        QCOMPARE(t.discipline.id_bank, 7);
        QCOMPARE(t.discipline.nameviborka_ru, QStringLiteral("по темам"));
        QCOMPARE(t.settings.secondsPerQuestion, 45);
        QVERIFY(t.settings.countByPoints && !t.settings.countByQuestions && t.settings.checkControlDate);
        QCOMPARE(t.settings.uid_traj, QStringLiteral("{00000000-0000-0000-0000-000000003001}"));
        QVERIFY(qAbs(t.started.secsTo(QDateTime::currentDateTimeUtc())) < 60);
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

    // The discipline comes back as it went in, every member of it, under the names the journal
    // has always kept them by.
    void everyMemberOfTheDisciplineIsKept()
    {
        JournaledTest t = journaled();
        int n = 0;
        for (const auto &field : DisciplineRecord::fields())
            field.set(t.discipline,
                      field.type == QMetaType::fromType<QString>() ? QVariant(field.name + u'!') : QVariant(++n));
        AnswerJournal(folder()).begin(t);
        const auto read = AnswerJournal(folder()).unfinished(kStudent);
        QCOMPARE(int(read.size()), 1);
        for (const auto &field : DisciplineRecord::fields())
            QCOMPARE(field.get(read.front().discipline), field.get(t.discipline));
        SqliteConnection db(AnswerJournal(folder()).filePath(), SQLITE_OPEN_READONLY);
        SqliteStatement kept(db.get(), "SELECT discipline FROM test");
        QVERIFY(kept.step());
        const QByteArray json = kept.text(0).toByteArray();
        QVERIFY2(json.contains("\"codedis_ru\":\"codedis_ru!\""), json.constData());
    }

    void theWallClockOfEveryWrite()
    {
        const QString bank = discipline().uid_bank;
        const QDateTime start(QDate(2024, 3, 1), QTime(9, 0, 0, 250), Qt::UTC);
        const auto read = [&] { return AnswerJournal(folder()).unfinished(kStudent).at(0); };
        {
            JournaledTest t = journaled();
            t.runStarted = start;
            t.elapsedMs = 1500;
            AnswerJournal(folder()).begin(t);
        }
        JournaledTest back = read();
        QCOMPARE(back.started, start.addMSecs(-250));
        QCOMPARE(back.runStarted, start);
        QCOMPARE(back.runStartElapsedMs, qint64(1500));
        QCOMPARE(back.committed, start);
        AnswerJournal(folder()).recordAnswer(kStudent, bank, 1, QStringLiteral("C"), 9000, start.addSecs(8));
        QCOMPARE(read().committed, start.addSecs(8));
        AnswerJournal(folder()).recordProgress(kStudent, bank, 20000, 1, false, start.addSecs(19));
        back = read();
        QCOMPARE(back.committed, start.addSecs(19));
        QCOMPARE(back.runStarted, start);
        // A resume an hour later measures from there; the test's own start stays.
        AnswerJournal(folder()).recordResume(kStudent, bank, 20000, start.addSecs(3600));
        back = read();
        QCOMPARE(back.started, start.addMSecs(-250));
        QCOMPARE(back.runStarted, start.addSecs(3600));
        QCOMPARE(back.runStartElapsedMs, qint64(20000));
        QCOMPARE(back.committed, start.addSecs(3600));
        QCOMPARE(back.elapsedMs, qint64(20000));
    }

    void aTestSetAsideWaitsForTheOperator()
    {
        const QString bank = discipline().uid_bank;
        {
            AnswerJournal journal(folder());
            journal.begin(journaled());
            journal.recordAnswer(kStudent, bank, 0, QStringLiteral("B"), 1000);
            journal.setAside(kStudent, bank, QStringLiteral("вопрос 2 повторяется"));
            QVERIFY(journal.unfinished(kStudent).empty());
            QVERIFY(journal.isSetAside(kStudent.toLower(), bank.toLower()));
            QVERIFY(!journal.isSetAside(kOther, bank));
            const auto kept = journal.setAsideTests(kStudent);
            QCOMPARE(int(kept.size()), 1);
            QCOMPARE(kept.front().rejection, QStringLiteral("вопрос 2 повторяется"));
            QVERIFY(qAbs(kept.front().rejectedAt.secsTo(QDateTime::currentDateTimeUtc())) < 60);
            QCOMPARE(kept.front().questions.front().answer, QStringLiteral("B")); // nothing of it lost
            QVERIFY(journal.setAsideTests(kOther).empty());
            journal.begin([] {
                JournaledTest other = journaled();
                other.uid_stud = kOther;
                return other;
            }());
        }
        const Status notAside = AnswerJournal::clearSetAside(folder(), kOther, bank); // unfinished, not set aside
        QVERIFY(!notAside);
        QVERIFY(describe(notAside.failure()).contains(QStringLiteral("отложенного теста студента")));
        QVERIFY(AnswerJournal::clearSetAside(folder(), kStudent.toLower(), bank));
        QString error;
        const JournalContents after = readJournal(folder(), error);
        QVERIFY(after.setAside.empty());
        QCOMPARE(int(after.unfinished.size()), 1);
        QCOMPARE(after.unfinished.front().uid_stud, kOther);
        QVERIFY(!journalBytes(folder()).contains(QStringLiteral("повторяется").toUtf8()));
        QVERIFY(!AnswerJournal::clearSetAside(dir.filePath(QStringLiteral("none")), kStudent, bank));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("none"))));
    }

    void onlyTheUserReadsIt()
    {
        AnswerJournal journal(folder());
        QCOMPARE(QFileInfo(folder()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
                 QFile::Permissions());
        QCOMPARE(QFileInfo(journal.filePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
    }

    void aCommittedAnswerSurvivesAKilledProcess()
    {
        const pid_t child = fork();
        if (child == 0) {
            AnswerJournal journal(folder());
            journal.begin(journaled());
            journal.recordAnswer(kStudent, discipline().uid_bank, 1, QStringLiteral("C"), 57000);
            raise(SIGKILL); // between two answers, as a power cut or kill -9 would
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        AnswerJournal journal(folder());
        QVERIFY(toldOf(journal).isEmpty());
        const auto tests = journal.unfinished(kStudent);
        QCOMPARE(int(tests.size()), 1);
        QCOMPARE(tests.front().questions[1].answer, QStringLiteral("C"));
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
        const qint64 log = QFileInfo(path + QStringLiteral("-wal")).size();
        QVERIFY(log > 0);
        // The file cannot be opened any more (root reads whatever the mode says: a folder then).
        if (::getuid() == 0) {
            QVERIFY(QFile::rename(path, path + QStringLiteral(".moved")));
            QVERIFY(QDir().mkdir(path));
        } else {
            QVERIFY(QFile::setPermissions(path, {}));
        }
        AnswerJournal journal(folder());
        QVERIFY(!toldOf(journal).isEmpty());
        const QStringList logs = QDir(folder()).entryList({QStringLiteral("journal.sqlite.unreadable-*-wal")});
        QCOMPARE(logs.size(), 1);
        QCOMPARE(QFileInfo(QDir(folder()).filePath(logs.first())).size(), log);
        QVERIFY(journal.unfinished(kStudent).empty()); // the new journal starts empty, not from the old log
        for (const QString &name : QDir(folder()).entryList({QStringLiteral("journal.sqlite.unreadable-*")}))
            QFile::remove(QDir(folder()).filePath(name));
    }

    void aStudentIsHeldByOneLivingClient()
    {
        int ready[2];
        QCOMPARE(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            StudentLock lock(folder());
            const char taken = lock.take(kStudent) ? 'y' : 'n';
            (void)write(ready[1], &taken, 1);
            pause(); // holds the lock until killed
            _exit(0);
        }
        char taken = 0;
        QCOMPARE(read(ready[0], &taken, 1), 1);
        QCOMPARE(taken, 'y');
        QVERIFY(anyStudentHeld(folder())); // so no update may replace the programs now
        StudentLock mine(folder());
        QVERIFY(!mine.take(kStudent));
        QVERIFY(mine.take(kOther)); // another student of the same workstation user
        // The holder dies without a word: its lock is taken over.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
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
        AnswerJournal journal(blocked);
        QVERIFY(!journal.isOpen());
        QVERIFY(toldOf(journal).startsWith(QStringLiteral("Ход теста на этом компьютере не удаётся сохранять")));
        journal.begin(journaled()); // nothing to write to, and no failure either
        QVERIFY(journal.unfinished(kStudent).empty());
        QVERIFY(StudentLock(blocked).take(kStudent));
        QVERIFY(QFileInfo(blocked).isFile());
    }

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
            file.write(QByteArray("this is no database at all, just text that fills the page").repeated(200));
        } else {
            {
                AnswerJournal journal(folder());
                journal.begin(journaled());
            }
            QFile db(path);
            QVERIFY(db.open(QIODevice::ReadWrite));
            if (fault == u"another version") {
                // A journal written by a client of another version.
                db.seek(60); // the header's user_version
                db.write(QByteArray::fromHex("00000009"));
            } else {
                // Every page after the first (the schema's) overwritten at its start: the file opens
                // and names its version, and only a check of its pages finds the damage.
                db.seek(16); // the header's page size
                const QByteArray size = db.read(2);
                const qint64 pageSize = (qint64(uchar(size[0])) << 8) | uchar(size[1]);
                QVERIFY(db.size() > pageSize);
                for (qint64 page = pageSize; page < db.size(); page += pageSize) {
                    db.seek(page);
                    db.write(QByteArray(8, '\xff'));
                }
            }
        }
        AnswerJournal journal(folder());
        QVERIFY(toldOf(journal).startsWith(QStringLiteral("Сохранённый ход теста")));
        QVERIFY(journal.isOpen());
        QVERIFY(journal.unfinished(kStudent).empty());
        // The old file is kept for the operator.
        const QStringList aside = QDir(folder()).entryList({QStringLiteral("journal.sqlite.unreadable-*")});
        QVERIFY(!aside.isEmpty());
        static const QRegularExpression stamped(QStringLiteral("^journal\\.sqlite\\.unreadable-\\d{8}-\\d{6}$"));
        QCOMPARE(aside.filter(stamped).size(), 1);
        for (const QString &name : aside)
            QFile::remove(QDir(folder()).filePath(name));
        journal.begin(journaled());
        QCOMPARE(int(journal.unfinished(kStudent).size()), 1);
    }

    void aPendingResultKeepsEveryParameter_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text") << QVariant(QStringLiteral("Математика «1»"));
        QTest::newRow("empty text") << QVariant(QStringLiteral(""));
        QTest::newRow("int") << QVariant(-7);
        QTest::newRow("int64 past a double's precision") << QVariant(qint64(1) << 62 | 1);
        QTest::newRow("double") << QVariant(2.0 / 3);
        QTest::newRow("small double") << QVariant(-1.5e-300);
        QTest::newRow("true") << QVariant(true);
        QTest::newRow("false") << QVariant(false);
        QTest::newRow("bytes with zeros") << QVariant(QByteArray("<?xml\0\0detail\xff\0", 16));
        QTest::newRow("no bytes") << QVariant(QByteArray(""));
        QTest::newRow("null") << QVariant();
        QTest::newRow("null text") << QVariant(QMetaType::fromType<QString>());
        QTest::newRow("null bytes") << QVariant(QMetaType::fromType<QByteArray>());
        QTest::newRow("null double") << QVariant(QMetaType::fromType<double>());
    }

    void aPendingResultKeepsEveryParameter()
    {
        QFETCH(QVariant, value);
        const PendingResult kept = pendingResult(value);
        AnswerJournal(folder()).keepPending(kept, kSuperseded);
        const auto read = AnswerJournal(folder()).pending();
        QCOMPARE(int(read.size()), 1);
        const PendingResult &r = read.front();
        QCOMPARE(r.uidStud, kept.uidStud);
        QCOMPARE(r.uidBank, kept.uidBank);
        QCOMPARE(r.iks, kept.iks);
        QCOMPARE(r.studentName, kept.studentName);
        QCOMPARE(r.discipline, kept.discipline);
        QCOMPARE(r.summary, kept.summary);
        QCOMPARE(r.finished, kept.finished);
        QCOMPARE(r.finished.timeSpec(), Qt::UTC);
        QCOMPARE(int(r.insert.size()), 3);
        auto expected = kept.insert.begin();
        for (const auto &[name, got] : r.insert) {
            QCOMPARE(name, expected->first);
            // The same type, the same null-ness (a typed null binds as NULL, empty text does not), the same value.
            QCOMPARE(got.metaType(), expected->second.metaType());
            QCOMPARE(got.isNull(), expected->second.isNull());
            QCOMPARE(got, expected->second);
            ++expected;
        }
        // A value of a type the journal does not keep is refused, and nothing is kept of it.
        AnswerJournal journal(folder());
        journal.dropPending(kStudent, discipline().uid_bank);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 journal.keepPending(pendingResult(QDate(2024, 3, 1)), kSuperseded));
        QVERIFY(journal.pending().empty());
    }

    void keepingAResultEndsTheTestInOneStep_data()
    {
        QTest::addColumn<QString>("obstacle"); // a trigger that fails one half of the change
        QTest::newRow("nothing in the way") << QString();
        QTest::newRow("the result cannot be written")
            << QStringLiteral("CREATE TRIGGER obstacle BEFORE INSERT ON pending_param"
                              " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        QTest::newRow("the test cannot be removed")
            << QStringLiteral("CREATE TRIGGER obstacle BEFORE DELETE ON question"
                              " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }

    void keepingAResultEndsTheTestInOneStep()
    {
        QFETCH(QString, obstacle);
        AnswerJournal journal(folder());
        journal.begin(journaled());
        journal.recordAnswer(kStudent, discipline().uid_bank, 1, QStringLiteral("C"), 5000);
        if (!obstacle.isEmpty())
            SqliteConnection(journal.filePath(), SQLITE_OPEN_READWRITE).exec(obstacle.toUtf8().constData());
        bool failed = false;
        try {
            journal.keepPending(pendingResult(), kSuperseded);
        } catch (const std::runtime_error &) {
            failed = true;
        }
        QCOMPARE(failed, !obstacle.isEmpty());
        // Either the result alone or the test with its answers alone, as a reopened journal reads it.
        AnswerJournal again(folder());
        const auto tests = again.unfinished(kStudent);
        QCOMPARE(int(tests.size()), failed ? 1 : 0);
        QCOMPARE(int(again.pending().size()), failed ? 0 : 1);
        QCOMPARE(again.hasPending(kStudent, discipline().uid_bank), !failed);
        if (failed)
            QCOMPARE(tests.front().questions[1].answer, QStringLiteral("C"));
    }

    void aPendingResultWaitsUntilDropped()
    {
        AnswerJournal journal(folder());
        PendingResult later = pendingResult(), earlier = pendingResult(), other = pendingResult();
        later.uidBank = QStringLiteral("{00000000-0000-0000-0000-000000001002}");
        earlier.finished = later.finished.addSecs(-60);
        journal.keepPending(later, kSuperseded);
        journal.keepPending(earlier, kSuperseded);
        other.uidStud = kOther;
        other.finished = later.finished.addSecs(60);
        journal.keepPending(other, kSuperseded);
        // One a student and bank: kept again, it replaces the first.
        earlier.summary = QStringLiteral("again");
        journal.keepPending(earlier, kSuperseded);
        auto all = journal.pending();
        QCOMPARE(int(all.size()), 3);
        QCOMPARE(all[0].uidBank, discipline().uid_bank); // every student's, oldest first
        QCOMPARE(all[0].summary, QStringLiteral("again"));
        QCOMPARE(all[1].uidBank, later.uidBank);
        QCOMPARE(all[2].uidStud, kOther);
        // Identifiers compare as the database compares them.
        QVERIFY(journal.hasPending(kStudent.toLower(), discipline().uid_bank.toLower()));
        QVERIFY(!journal.hasPending(kOther, later.uidBank));
        journal.dropPending(kStudent.toLower(), discipline().uid_bank);
        QVERIFY(!journal.hasPending(kStudent, discipline().uid_bank));
        all = AnswerJournal(folder()).pending();
        QCOMPARE(int(all.size()), 2);
        QCOMPARE(all[0].uidBank, later.uidBank);
        QCOMPARE(int(all[0].insert.size()), 3);
        QCOMPARE(all[1].uidStud, kOther);
    }

    void aTestOverLeavesNoTraceInTheFiles_data()
    {
        QTest::addColumn<bool>("pending");
        QTest::newRow("stored at once") << false;
        QTest::newRow("kept, then stored") << true;
    }

    void aTestOverLeavesNoTraceInTheFiles()
    {
        QFETCH(bool, pending);
        const QByteArray student = kStudent.toUtf8();
        AnswerJournal journal(folder());
        JournaledTest other = journaled();
        other.uid_stud = kOther;
        journal.begin(other); // another student's test goes on meanwhile
        journal.begin(journaled());
        journal.recordAnswer(kStudent, discipline().uid_bank, 1, QStringLiteral("C"), 5000);
        if (pending) {
            journal.keepPending(pendingResult(), kSuperseded);
            QVERIFY(journalBytes(folder()).contains(student));
            journal.dropPending(kStudent, discipline().uid_bank);
        } else {
            journal.remove(kStudent, discipline().uid_bank);
        }
        const QByteArray bytes = journalBytes(folder());
        QVERIFY(bytes.contains(kOther.toUtf8()));
        QVERIFY(!bytes.contains(student));
    }

    // A long test's every second leaves a small log behind, not megabytes of old pages.
    void theLogStaysSmallWhileATestRuns()
    {
        AnswerJournal journal(folder());
        journal.begin(journaled());
        for (int second = 1; second <= 600; ++second) {
            journal.recordProgress(kStudent, discipline().uid_bank, second * 1000LL, second % 3, second % 5 == 0);
            if (second % 20 == 0)
                journal.recordAnswer(kStudent, discipline().uid_bank, second % 3, QString::number(second),
                                     second * 1000LL);
        }
        const QFileInfo log(journal.filePath() + QStringLiteral("-wal"));
        QVERIFY(log.exists());
        QVERIFY2(log.size() <= 512 * 1024, qPrintable(QString::number(log.size())));
    }

    void anOlderJournalGainsPendingResults()
    {
        // A journal as the client wrote it before results could wait in it.
        const QString path =
            writeJournal("PRAGMA journal_mode = WAL;"
                         "CREATE TABLE test (uid_stud TEXT NOT NULL, uid_bank TEXT NOT NULL, iks TEXT, discipline TEXT,"
                         " settings TEXT, started TEXT, limit_seconds INTEGER, elapsed_ms INTEGER, current_row INTEGER,"
                         " PRIMARY KEY (uid_stud, uid_bank));"
                         "CREATE TABLE question (uid_stud TEXT NOT NULL, uid_bank TEXT NOT NULL, row INTEGER NOT NULL,"
                         " uid_vop TEXT, answer TEXT, PRIMARY KEY (uid_stud, uid_bank, row));"
                         "INSERT INTO test VALUES ('{00000000-0000-0000-0000-000000000041}',"
                         " '{00000000-0000-0000-0000-000000001001}', '2610001',"
                         " '{\"uid_bank\":\"{00000000-0000-0000-0000-000000001001}\",\"namedis_ru\":\"Математика\"}',"
                         " '{}', '2024-03-01T09:00:00Z', 135, 12000, 0);"
                         "INSERT INTO question VALUES ('{00000000-0000-0000-0000-000000000041}',"
                         " '{00000000-0000-0000-0000-000000001001}', 0, '{00000000-0000-0000-0000-000000005001}', 'B');"
                         "PRAGMA user_version = 1;");
        // The operator's tool reads it as it is, and changes nothing.
        QString error;
        const JournalContents contents = readJournal(folder(), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(int(contents.unfinished.size()), 1);
        QVERIFY(contents.found);
        QVERIFY(!contents.unfinished.front().runStarted.isValid()); // not kept then: not checked
        QVERIFY(contents.unfinished.front().studentName.isEmpty());
        QVERIFY(contents.pending.empty());
        {
            SqliteConnection db(path, SQLITE_OPEN_READONLY);
            SqliteStatement tables(db.get(), "SELECT count(*) FROM sqlite_master WHERE name LIKE 'pending%'");
            tables.step();
            QCOMPARE(tables.integer(0), 0);
        }
        // The client opens it without setting it aside, and its test's result can wait in it.
        {
            AnswerJournal journal(folder());
            QVERIFY(toldOf(journal).isEmpty());
            const auto tests = journal.unfinished(kStudent);
            QCOMPARE(int(tests.size()), 1);
            QCOMPARE(tests.front().questions[0].answer, QStringLiteral("B"));
            journal.recordProgress(kStudent, discipline().uid_bank, 13000, 0);
            QVERIFY(journal.unfinished(kStudent).front().committed.isValid());
            // A test begun in it now keeps the student's name too.
            JournaledTest other = journaled();
            other.uid_stud = kOther;
            journal.begin(other);
            QCOMPARE(journal.unfinished(kOther).front().studentName, other.studentName);
            journal.remove(kOther, other.discipline.uid_bank);
            QVERIFY(!journal.hasPending(kStudent, discipline().uid_bank));
            journal.keepPending(pendingResult(), kSuperseded);
        }
        const JournalContents after = readJournal(folder(), error);
        QVERIFY(error.isEmpty());
        QVERIFY(after.unfinished.empty());
        QCOMPARE(int(after.pending.size()), 1);
        QCOMPARE(after.pending.front().iks, QStringLiteral("2610001"));
    }

    // A journal whose tables hold their columns in an order of their own, as another build may
    // leave them: every value is read from its own column, and what the client writes goes there.
    void aJournalReadsEachColumnByItsName()
    {
        const QString path = writeJournal(
            "PRAGMA journal_mode = WAL;"
            "CREATE TABLE test (fio TEXT, committed_ms INTEGER, run_elapsed_ms INTEGER,"
            " run_started_ms INTEGER, current_row INTEGER, elapsed_ms INTEGER, limit_seconds INTEGER,"
            " started TEXT, settings TEXT, discipline TEXT, iks TEXT, uid_bank TEXT NOT NULL,"
            " uid_stud TEXT NOT NULL, PRIMARY KEY (uid_stud, uid_bank));"
            "CREATE TABLE question (answer TEXT, uid_vop TEXT, row INTEGER NOT NULL, uid_bank TEXT NOT NULL,"
            " uid_stud TEXT NOT NULL, PRIMARY KEY (uid_stud, uid_bank, row));"
            "CREATE TABLE rejected (rejected_at TEXT NOT NULL, reason TEXT NOT NULL,"
            " uid_bank TEXT NOT NULL COLLATE NOCASE, uid_stud TEXT NOT NULL COLLATE NOCASE,"
            " PRIMARY KEY (uid_stud, uid_bank));"
            "CREATE TABLE pending (summary TEXT, finished TEXT NOT NULL, discipline TEXT, fio TEXT, iks TEXT,"
            " uid_bank TEXT NOT NULL COLLATE NOCASE, uid_stud TEXT NOT NULL COLLATE NOCASE,"
            " PRIMARY KEY (uid_stud, uid_bank));"
            "CREATE TABLE pending_param (value, type TEXT NOT NULL, name TEXT NOT NULL,"
            " position INTEGER NOT NULL, uid_bank TEXT NOT NULL COLLATE NOCASE,"
            " uid_stud TEXT NOT NULL COLLATE NOCASE, PRIMARY KEY (uid_stud, uid_bank, position));"
            "CREATE TABLE refused (refused_at TEXT NOT NULL, reason TEXT NOT NULL, summary TEXT,"
            " finished TEXT NOT NULL, discipline TEXT, fio TEXT, iks TEXT,"
            " uid_bank TEXT NOT NULL COLLATE NOCASE, uid_stud TEXT NOT NULL COLLATE NOCASE,"
            " PRIMARY KEY (uid_stud, uid_bank, finished));"
            "CREATE TABLE refused_param (value, type TEXT NOT NULL, name TEXT NOT NULL,"
            " position INTEGER NOT NULL, finished TEXT NOT NULL, uid_bank TEXT NOT NULL COLLATE NOCASE,"
            " uid_stud TEXT NOT NULL COLLATE NOCASE, PRIMARY KEY (uid_stud, uid_bank, finished, position));"
            "INSERT INTO test (uid_stud, uid_bank, iks, discipline, settings, started, limit_seconds,"
            " elapsed_ms, current_row, run_started_ms, run_elapsed_ms, committed_ms, fio) VALUES"
            " ('{00000000-0000-0000-0000-000000000041}', '{00000000-0000-0000-0000-000000001001}',"
            " '2610001', '{\"namedis_ru\":\"Математика\",\"id_bank\":7}', '{\"secondsPerQuestion\":45}',"
            " '2024-03-01T09:00:00Z', 135, 12000, 1, 1709283600000, 2000, 1709283610000,"
            " 'Иванов Алексей Петрович');"
            "INSERT INTO question (uid_stud, uid_bank, row, uid_vop, answer) VALUES"
            " ('{00000000-0000-0000-0000-000000000041}', '{00000000-0000-0000-0000-000000001001}', 0,"
            " '{00000000-0000-0000-0000-000000005001}', 'B'),"
            " ('{00000000-0000-0000-0000-000000000041}', '{00000000-0000-0000-0000-000000001001}', 1,"
            " '{00000000-0000-0000-0000-000000005002}', 'AC');"
            "INSERT INTO test (uid_stud, uid_bank, iks, started, fio) VALUES"
            " ('{00000000-0000-0000-0000-000000000042}', '{00000000-0000-0000-0000-000000001001}',"
            " '2610002', '2024-03-01T09:30:00Z', 'Петров Пётр');"
            "INSERT INTO rejected (uid_stud, uid_bank, reason, rejected_at) VALUES"
            " ('{00000000-0000-0000-0000-000000000042}', '{00000000-0000-0000-0000-000000001001}',"
            " 'шаблон изменился', '2024-03-01T10:00:00Z');"
            "INSERT INTO pending (uid_stud, uid_bank, iks, fio, discipline, finished, summary) VALUES"
            " ('{00000000-0000-0000-0000-000000000043}', '{00000000-0000-0000-0000-000000001002}',"
            " '2610003', 'Сидоров', 'Физика', '2024-03-01T11:00:00.000Z', 'Баллов: 5');"
            "INSERT INTO pending_param (uid_stud, uid_bank, position, name, type, value) VALUES"
            " ('{00000000-0000-0000-0000-000000000043}', '{00000000-0000-0000-0000-000000001002}', 0,"
            " 'sb', 'int64', 5), ('{00000000-0000-0000-0000-000000000043}',"
            " '{00000000-0000-0000-0000-000000001002}', 1, 'iks', 'text', '2610003');"
            "INSERT INTO refused (uid_stud, uid_bank, iks, fio, discipline, finished, summary, reason,"
            " refused_at) VALUES ('{00000000-0000-0000-0000-000000000044}',"
            " '{00000000-0000-0000-0000-000000001002}', '2610004', 'Кимова', 'Физика',"
            " '2024-03-01T12:00:00.000Z', 'Баллов: 3', 'уже есть результат', '2024-03-01T13:00:00Z');"
            "INSERT INTO refused_param (uid_stud, uid_bank, finished, position, name, type, value) VALUES"
            " ('{00000000-0000-0000-0000-000000000044}', '{00000000-0000-0000-0000-000000001002}',"
            " '2024-03-01T12:00:00.000Z', 0, 'sb', 'int64', 3);"
            "PRAGMA user_version = 1;");
        const auto checkRead = [](const JournalContents &c) {
            QCOMPARE(int(c.unfinished.size()), 1);
            QCOMPARE(int(c.unfinished.front().questions.size()), 2);
            const JournaledTest &t = c.unfinished.front();
            QCOMPARE(t.uid_stud, kStudent);
            QCOMPARE(t.iks, QStringLiteral("2610001"));
            QCOMPARE(t.studentName, QStringLiteral("Иванов Алексей Петрович"));
            QCOMPARE(t.discipline.namedis_ru, QStringLiteral("Математика"));
            QCOMPARE(t.discipline.id_bank, 7);
            QCOMPARE(t.settings.secondsPerQuestion, 45);
            QCOMPARE(t.started, QDateTime(QDate(2024, 3, 1), QTime(9, 0), Qt::UTC));
            QCOMPARE(t.limitSeconds, 135);
            QCOMPARE(t.elapsedMs, qint64(12000));
            QCOMPARE(t.currentRow, 1);
            QCOMPARE(t.runStarted, QDateTime::fromMSecsSinceEpoch(1709283600000, Qt::UTC));
            QCOMPARE(t.runStartElapsedMs, qint64(2000));
            QCOMPARE(t.committed, QDateTime::fromMSecsSinceEpoch(1709283610000, Qt::UTC));
            QCOMPARE(t.questions[1].id, QStringLiteral("{00000000-0000-0000-0000-000000005002}"));
            QCOMPARE(t.questions[1].answer, QStringLiteral("AC"));
            QCOMPARE(int(c.setAside.size()), 1);
            QCOMPARE(c.setAside.front().studentName, QStringLiteral("Петров Пётр"));
            QCOMPARE(c.setAside.front().rejection, QStringLiteral("шаблон изменился"));
            QCOMPARE(c.setAside.front().rejectedAt, QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC));
            QCOMPARE(int(c.pending.size()), 1);
            const PendingResult &p = c.pending.front();
            QCOMPARE(p.iks, QStringLiteral("2610003"));
            QCOMPARE(p.studentName, QStringLiteral("Сидоров"));
            QCOMPARE(p.discipline, QStringLiteral("Физика"));
            QCOMPARE(p.summary, QStringLiteral("Баллов: 5"));
            QCOMPARE(p.finished, QDateTime(QDate(2024, 3, 1), QTime(11, 0), Qt::UTC));
            QCOMPARE(p.insert.value(QStringLiteral("sb")), QVariant(qint64(5)));
            QCOMPARE(p.insert.value(QStringLiteral("iks")), QVariant(QStringLiteral("2610003")));
            QCOMPARE(int(c.setAsideResults.size()), 1);
            const PendingResult &r = c.setAsideResults.front();
            QCOMPARE(r.studentName, QStringLiteral("Кимова"));
            QCOMPARE(r.summary, QStringLiteral("Баллов: 3"));
            QCOMPARE(r.rejection, QStringLiteral("уже есть результат"));
            QCOMPARE(r.rejectedAt, QDateTime(QDate(2024, 3, 1), QTime(13, 0), Qt::UTC));
            QCOMPARE(r.insert.value(QStringLiteral("sb")), QVariant(qint64(3)));
        };
        QString error;
        checkRead(readJournal(folder(), error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The client takes it as it is, and what it writes reads back the same.
        {
            AnswerJournal journal(folder());
            QVERIFY(toldOf(journal).isEmpty());
            JournaledTest other = journaled();
            other.uid_stud = kOther;
            other.discipline.uid_bank = QStringLiteral("{00000000-0000-0000-0000-000000001003}");
            journal.begin(other);
            journal.recordAnswer(kOther, other.discipline.uid_bank, 2, QStringLiteral("42"), 5000);
            const auto backs = journal.unfinished(kOther);
            QCOMPARE(int(backs.size()), 1);
            const JournaledTest &back = backs.front();
            QCOMPARE(int(back.questions.size()), 3);
            QCOMPARE(back.iks, other.iks);
            QCOMPARE(back.studentName, other.studentName);
            QCOMPARE(back.discipline.namedis_ru, other.discipline.namedis_ru);
            QCOMPARE(back.settings.uid_traj, other.settings.uid_traj);
            QCOMPARE(back.limitSeconds, other.limitSeconds);
            QCOMPARE(back.questions[2].id, other.questions[2].id);
            QCOMPARE(back.questions[2].answer, QStringLiteral("42"));
            journal.remove(kOther, other.discipline.uid_bank);
            journal.keepPending(pendingResult(), kSuperseded);
            journal.setAsidePending(kStudent, discipline().uid_bank, QStringLiteral("отказ"));
        }
        const JournalContents after = readJournal(folder(), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(int(after.setAsideResults.size()), 2);
        const PendingResult &moved = after.setAsideResults.front();
        QCOMPARE(moved.iks, pendingResult().iks);
        QCOMPARE(moved.studentName, pendingResult().studentName);
        QCOMPARE(moved.summary, pendingResult().summary);
        QCOMPARE(moved.finished, pendingResult().finished);
        QCOMPARE(moved.rejection, QStringLiteral("отказ"));
        QCOMPARE(moved.insert.value(QStringLiteral("extra")), QVariant(QStringLiteral("extra")));
        QCOMPARE(moved.insert.value(QStringLiteral("sb")), QVariant(qint64(6)));
    }

    // A second result of the same student and discipline to wait for the server does not wipe out
    // the first: that one is kept for the operator.
    void aSecondWaitingResultSetsTheFirstAside()
    {
        PendingResult first = pendingResult(QStringLiteral("first")), second = pendingResult(QStringLiteral("second"));
        second.finished = first.finished.addSecs(3600);
        {
            AnswerJournal journal(folder());
            journal.keepPending(first, kSuperseded);
            journal.keepPending(second, kSuperseded);
            const auto waiting = journal.pending();
            QCOMPARE(int(waiting.size()), 1);
            QCOMPARE(waiting.front().insert.value(u"extra").toString(), QStringLiteral("second"));
            const auto aside = journal.setAsideResults();
            QCOMPARE(int(aside.size()), 1);
            QCOMPARE(aside.front().insert.value(u"extra").toString(), QStringLiteral("first"));
            QCOMPARE(aside.front().finished, first.finished);
            QCOMPARE(aside.front().rejection, kSuperseded);
        }
    }

    // The client's own words say why the first of two waiting results went to the operator.
    void theOperatorReadsWhyAWaitingResultWentAside()
    {
        SignedInStudent taker;
        taker.student.uid_stud = kStudent;
        JournalKeeper keeper(folder());
        for (const char *score : {"1", "2"}) {
            TestRun test({discipline(), questions()}, taker);
            keeper.begin(test, 135);
            std::optional<bool> kept;
            keeper.keepPending(QStringLiteral("{}"), Params{{QStringLiteral("kv"), QString::fromLatin1(score)}},
                               [&](bool k) { kept = k; });
            QTRY_VERIFY(kept.has_value());
            QVERIFY(*kept);
        }
        keeper.settle();
        QString problem;
        const JournalContents journal = readJournal(folder(), problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(int(journal.setAsideResults.size()), 1);
        QCOMPARE(journal.setAsideResults.front().insert.value(u"kv"), QVariant(QStringLiteral("1")));
        QCOMPARE(journal.setAsideResults.front().rejection,
                 QStringLiteral("ждал сервера, когда тот же студент сдал дисциплину снова"));
    }

    // A result handed to a journal that no longer writes is not kept, and the student is told so,
    // whether it waits for the server or was refused as a second result.
    void aStoppedJournalSaysTheResultIsNowhere_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("waiting") << false;
        QTest::newRow("refused") << true;
    }

    void aStoppedJournalSaysTheResultIsNowhere()
    {
        QFETCH(bool, refused);
        SignedInStudent taker;
        taker.student.uid_stud = kStudent;
        TestRun test({discipline(), questions()}, taker);
        JournalKeeper keeper(folder());
        QStringList problems;
        keeper.onProblem = [&](const Outcome &o) { problems << describe(o); };
        keeper.begin(test, 135);
        keeper.settle();
        keeper.stop();
        std::optional<bool> kept;
        const auto then = [&](bool k) { kept = k; };
        if (refused)
            keeper.setAsideResult(QStringLiteral("{}"), Params{}, Outcome(OutcomeCode::SecondResult), then);
        else
            keeper.keepPending(QStringLiteral("{}"), Params{}, then);
        QTRY_VERIFY(kept.has_value());
        QVERIFY(!*kept);
        QCOMPARE(problems.size(), 1);
        QVERIFY2(
            problems.front().startsWith(QStringLiteral("Результат теста не удаётся сохранить и на этом компьютере")),
            qPrintable(problems.front()));
    }

    // A journal another process holds locked costs the test nothing: the answer is handed over,
    // the student told once, and it is written with the next second's progress once the lock goes.
    void aLockedJournalIsWrittenLater()
    {
        SignedInStudent taker;
        taker.student.uid_stud = kStudent;
        TestRun test({discipline(), questions()}, taker);
        JournalKeeper keeper(folder());
        QStringList problems;
        keeper.onProblem = [&](const Outcome &o) { problems << describe(o); };
        keeper.begin(test, 135);
        keeper.settle();
        {
            SqliteConnection other(AnswerJournal(folder()).filePath(), SQLITE_OPEN_READWRITE);
            other.exec("BEGIN EXCLUSIVE");
            test.setAnswer(1, QStringLiteral("C"));
            keeper.answerChanged(1, 2000);
            QVERIFY(problems.isEmpty()); // the window did not wait for the write
            keeper.settle();
            QTRY_COMPARE(problems.size(), 1);
            QVERIFY(problems.front().startsWith(QStringLiteral("Ход теста не удаётся сохранять")));
            keeper.progress(3000, 1, true); // fails too, and is not told again
            keeper.settle();
            other.rollback();
        }
        keeper.progress(4000, 1, true);
        keeper.settle();
        QTest::qWait(10);
        QCOMPARE(problems.size(), 1);
        const auto tests = AnswerJournal(folder()).unfinished(kStudent);
        QCOMPARE(int(tests.size()), 1);
        QCOMPARE(tests.front().questions[1].answer, QStringLiteral("C"));
        QCOMPARE(tests.front().elapsedMs, 4000);
        QCOMPARE(tests.front().currentRow, 1);
    }

    void theKeeperKeepsTheRunningTestsResult_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("a journal that takes it") << true;
        QTest::newRow("a folder that takes nothing") << false;
    }

    void theKeeperKeepsTheRunningTestsResult()
    {
        QFETCH(bool, writable);
        const QString where = writable ? folder() : dir.filePath(QStringLiteral("blocked"));
        if (!writable) {
            QFile file(where); // a file where the folder should be
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        SignedInStudent taker;
        taker.student.uid_stud = kStudent;
        taker.student.iks = QStringLiteral("2610001");
        taker.student.fio_ru = QStringLiteral("Иванов Иван Иванович");
        TestRun test({discipline(), questions()}, taker);
        JournalKeeper keeper(where);
        QStringList problems;
        keeper.onProblem = [&](const Outcome &o) { problems << describe(o); };
        keeper.begin(test, 135);
        test.setAnswer(0, QStringLiteral("B"));
        keeper.answerChanged(0, 1000);
        const QDateTime finished = QDateTime::currentDateTimeUtc();
        const Params insert{{QStringLiteral("uid_stud"), kStudent}, {QStringLiteral("kv"), 3}};
        std::optional<bool> kept;
        keeper.keepPending(
            QStringLiteral("Результат сохранён."), insert, [&](bool k) { kept = k; }, finished);
        QTRY_VERIFY(kept.has_value());
        QCOMPARE(*kept, writable);
        QCOMPARE(keeper.active(), !writable); // a test whose result is kept is journaled no more
        if (!writable) {
            // Without this copy the result is nowhere: the student is told.
            QCOMPARE(problems.size(), 1);
            QVERIFY(problems.front().startsWith(QStringLiteral("Результат теста не удаётся сохранить")));
            QVERIFY(keeper.pending().empty());
            return;
        }
        QVERIFY(problems.isEmpty());
        const auto pending = keeper.pending();
        QCOMPARE(int(pending.size()), 1);
        QCOMPARE(pending.front().studentName, QStringLiteral("Иванов Иван Иванович"));
        QCOMPARE(pending.front().iks, QStringLiteral("2610001"));
        QCOMPARE(pending.front().discipline, QStringLiteral("Математика"));
        QCOMPARE(pending.front().summary, QStringLiteral("Результат сохранён."));
        QCOMPARE(pending.front().finished, finished);
        QCOMPARE(pending.front().insert.value(u"kv"), QVariant(3));
        QVERIFY(keeper.hasPending(kStudent, discipline().uid_bank));
        QVERIFY(AnswerJournal(where).unfinished(kStudent).empty());
        keeper.dropPending(kStudent, discipline().uid_bank);
        QVERIFY(keeper.pending().empty());
        QVERIFY(!keeper.hasPending(kStudent, discipline().uid_bank));
        QVERIFY(problems.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAnswerJournal)
#include "tst_answer_journal.moc"
