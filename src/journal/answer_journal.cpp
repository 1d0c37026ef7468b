#include "answer_journal.h"

#include "data/sqlite_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaType>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace {

// Must agree with the user_version that open writes into a new journal; if only one of them
// changed, a journal just created would be refused at its next open.
constexpr int kVersion = 1;

// The inserts in begin name no columns, so their values follow the order here. No foreign key ties
// the two tables, so a deletion has to name both.
const char *const kSchema =
    "CREATE TABLE IF NOT EXISTS test (uid_stud TEXT NOT NULL, uid_bank TEXT NOT NULL, iks TEXT, discipline TEXT,"
    " settings TEXT, started TEXT, limit_seconds INTEGER, elapsed_ms INTEGER, current_row INTEGER,"
    " PRIMARY KEY (uid_stud, uid_bank));"
    "CREATE TABLE IF NOT EXISTS question (uid_stud TEXT NOT NULL, uid_bank TEXT NOT NULL, row INTEGER NOT NULL,"
    " uid_vop TEXT, answer TEXT, PRIMARY KEY (uid_stud, uid_bank, row));";

// Came after the first journals: an older journal gains it at its first open for writing, and
// an older client leaves it be. Identifiers compare ignoring case, as the database's do. A
// parameter keeps its type by name and its value in the column's own kind, NULL when null.
const char *const kPendingSchema =
    "CREATE TABLE IF NOT EXISTS pending (uid_stud TEXT NOT NULL COLLATE NOCASE,"
    " uid_bank TEXT NOT NULL COLLATE NOCASE, iks TEXT, fio TEXT, discipline TEXT, finished TEXT NOT NULL,"
    " summary TEXT, PRIMARY KEY (uid_stud, uid_bank));"
    "CREATE TABLE IF NOT EXISTS pending_param (uid_stud TEXT NOT NULL COLLATE NOCASE,"
    " uid_bank TEXT NOT NULL COLLATE NOCASE, position INTEGER NOT NULL, name TEXT NOT NULL, type TEXT NOT NULL,"
    " value, PRIMARY KEY (uid_stud, uid_bank, position));";

// Came later still, the same way: a test that failed the check at its resume, with why and when
// (its entry and answers stay where they are), and the wall clock of a test's writes.
const char *const kSetAsideSchema =
    "CREATE TABLE IF NOT EXISTS rejected (uid_stud TEXT NOT NULL COLLATE NOCASE,"
    " uid_bank TEXT NOT NULL COLLATE NOCASE, reason TEXT NOT NULL, rejected_at TEXT NOT NULL,"
    " PRIMARY KEY (uid_stud, uid_bank));";
const char *const kClockColumns[] = {"ALTER TABLE test ADD COLUMN run_started_ms INTEGER",
                                     "ALTER TABLE test ADD COLUMN run_elapsed_ms INTEGER",
                                     "ALTER TABLE test ADD COLUMN committed_ms INTEGER"};
// Later again: the student's name, for the operator who reads the journal.
const char *const kNameColumn = "ALTER TABLE test ADD COLUMN fio TEXT";
// Later still: a waiting result that the database refused as a second one of its discipline,
// with why and when, kept for the operator. A student may come to one twice, each its own.
const char *const kRefusedSchema =
    "CREATE TABLE IF NOT EXISTS refused (uid_stud TEXT NOT NULL COLLATE NOCASE,"
    " uid_bank TEXT NOT NULL COLLATE NOCASE, iks TEXT, fio TEXT, discipline TEXT, finished TEXT NOT NULL,"
    " summary TEXT, reason TEXT NOT NULL, refused_at TEXT NOT NULL, PRIMARY KEY (uid_stud, uid_bank, finished));"
    "CREATE TABLE IF NOT EXISTS refused_param (uid_stud TEXT NOT NULL COLLATE NOCASE,"
    " uid_bank TEXT NOT NULL COLLATE NOCASE, finished TEXT NOT NULL, position INTEGER NOT NULL, name TEXT NOT NULL,"
    " type TEXT NOT NULL, value, PRIMARY KEY (uid_stud, uid_bank, finished, position));";

// The types a result's parameters come in, by the names the journal keeps them under.
const std::pair<const char *, QMetaType> kParamTypes[] = {
    {"text", QMetaType::fromType<QString>()},
    {"int", QMetaType::fromType<int>()},
    {"int64", QMetaType::fromType<qint64>()},
    {"double", QMetaType::fromType<double>()},
    {"bool", QMetaType::fromType<bool>()},
    {"bytes", QMetaType::fromType<QByteArray>()},
    {"null", QMetaType()},
};

// Fills the next two placeholders, the type's name and then the value, so the caller binds
// everything before them first. The type must match an entry of kParamTypes exactly: nothing is
// converted, and a float throws. The integer types and bool share the last branch, so true is
// stored as 1 under the name bool.
void bindTyped(SqliteStatement &insert, const QString &name, const QVariant &value)
{
    const auto known = std::find_if(std::begin(kParamTypes), std::end(kParamTypes),
                                    [&](const auto &type) { return type.second == value.metaType(); });
    if (known == std::end(kParamTypes))
        throw std::runtime_error(QStringLiteral("the result's parameter %1 is of a type the journal does not keep (%2)")
                                     .arg(name, QString::fromLatin1(value.typeName()))
                                     .toStdString());
    insert.bind(QByteArray(known->first));
    // A typed null binds as NULL, as the database would take it.
    if (value.isNull())
        insert.bindNull();
    else if (value.typeId() == QMetaType::QString)
        insert.bind(value.toString());
    else if (value.typeId() == QMetaType::Double)
        insert.bind(value.toDouble());
    else if (value.typeId() == QMetaType::QByteArray)
        insert.bindBlob(value.toByteArray());
    else
        insert.bind(value.toLongLong());
}

// The reverse of bindTyped: the stored name decides how the value is read, so a bool kept as 1
// comes back as true, not as a number. A name missing from kParamTypes throws rather than letting
// a guessed type through.
QVariant typedValue(const SqliteStatement &row, int typeColumn, int valueColumn)
{
    const QByteArrayView type = row.text(typeColumn);
    const auto known = std::find_if(std::begin(kParamTypes), std::end(kParamTypes),
                                    [&](const auto &t) { return type == QByteArrayView(t.first); });
    if (known == std::end(kParamTypes))
        throw std::runtime_error("a kept result's parameter is of an unknown type: " +
                                 type.toByteArray().toStdString());
    const QMetaType metaType = known->second;
    // A null keeps its type: NULL under int gives a null int variant, while the name null gives an
    // invalid one.
    if (row.type(valueColumn) == SQLITE_NULL || !metaType.isValid())
        return QVariant(metaType);
    switch (metaType.id()) {
    case QMetaType::QString:
        return QString::fromUtf8(row.text(valueColumn));
    case QMetaType::Int:
        return int(row.integer(valueColumn));
    case QMetaType::Double:
        return row.real(valueColumn);
    case QMetaType::Bool:
        return row.integer(valueColumn) != 0;
    case QMetaType::QByteArray:
        return row.bytes(valueColumn).toByteArray();
    default:
        return row.integer(valueColumn);
    }
}

// Row supplies fields(), whose entries carry a name, a getter and a setter; the names become the
// JSON keys that fromJson looks up.
template <class Row> QJsonObject toJson(const Row &row)
{
    QJsonObject o;
    for (const auto &field : Row::fields())
        o.insert(field.name, QJsonValue::fromVariant(field.get(row)));
    return o;
}

// A key the object lacks leaves the field at the record's default, so an entry written before a
// field was added still loads. Without the contains test an undefined value would be set over that
// default.
template <class Row> Row fromJson(const QJsonObject &o)
{
    Row row;
    for (const auto &field : Row::fields())
        if (o.contains(field.name))
            field.set(row, o.value(field.name).toVariant());
    return row;
}

QByteArray compact(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The keys are spelled again in settingsFrom: one renamed on one side only would read back as 0,
// false or empty, without an error.
QJsonObject settingsJson(const JournaledSettings &s)
{
    return {{QStringLiteral("secondsPerQuestion"), s.secondsPerQuestion},
            {QStringLiteral("countByPoints"), s.countByPoints},
            {QStringLiteral("countByQuestions"), s.countByQuestions},
            {QStringLiteral("checkControlDate"), s.checkControlDate},
            {QStringLiteral("uid_traj"), s.uid_traj}};
}

JournaledSettings settingsFrom(const QJsonObject &o)
{
    JournaledSettings s;
    s.secondsPerQuestion = o.value(QStringLiteral("secondsPerQuestion")).toInt();
    s.countByPoints = o.value(QStringLiteral("countByPoints")).toBool();
    s.countByQuestions = o.value(QStringLiteral("countByQuestions")).toBool();
    s.checkControlDate = o.value(QStringLiteral("checkControlDate")).toBool();
    s.uid_traj = o.value(QStringLiteral("uid_traj")).toString();
    return s;
}

} // namespace

namespace {

QString dataFolderUnder(const QString &home)
{
    return home + QStringLiteral("/.local/share/quizorium-student");
}

} // namespace

QString AnswerJournal::defaultFolder()
{
    // The account's own home from the user database, not from the environment: a client started
    // with another HOME or XDG_DATA_HOME must still find the test it left, and the lock of the
    // student another client holds. Named here, so that the operator's tool finds it too.
    QString home = QDir::homePath();
    std::vector<char> buffer(16384);
    passwd entry = {};
    passwd *found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        home = QFile::decodeName(found->pw_dir);
    return dataFolderUnder(home);
}

std::optional<QString> AnswerJournal::accountFolder(const QString &account)
{
    std::vector<char> buffer(16384);
    passwd entry = {};
    passwd *found = nullptr;
    if (::getpwnam_r(QFile::encodeName(account).constData(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        !found || !found->pw_dir)
        return std::nullopt;
    return dataFolderUnder(QFile::decodeName(found->pw_dir));
}

// Tries the file as it is, then a new one in its place, and at last goes on without any. The
// second try needs a file that was there and could be moved away. An unusable journal is told
// through problem_ and isOpen, not by an exception.
AnswerJournal::AnswerJournal(const QString &folder)
{
    QDir().mkpath(folder);
    // Only the workstation user reads the journal: it holds the student's answers.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    path_ = QDir(folder).filePath(QStringLiteral("journal.sqlite"));
    if (open())
        return;
    if (QFileInfo::exists(path_) && moveAside()) {
        problem_ = QStringLiteral("Сохранённый ход теста на этом компьютере не удалось прочитать. Файл отложен для "
                                  "оператора, тест начнётся заново.");
        if (open())
            return;
    }
    // open can return false with the connection still there, as for a wrong version; dropping it
    // makes isOpen false and the recording calls do nothing.
    db_.reset();
    problem_ = QStringLiteral("Ход теста на этом компьютере не удаётся сохранять: папка %1 недоступна для записи. Тест "
                              "можно пройти, но при сбое программы ответы будут потеряны. Сообщите оператору.")
                   .arg(QDir::toNativeSeparators(folder));
}

AnswerJournal::AnswerJournal() = default;

// Defined here because the header only declares SqliteConnection, and unique_ptr needs the
// complete type to delete it.
AnswerJournal::~AnswerJournal() = default;

JournalContents AnswerJournal::readAll(const QString &folder, QString &error)
{
    AnswerJournal journal;
    journal.path_ = QDir(folder).filePath(QStringLiteral("journal.sqlite"));
    const QString shown = QDir::toNativeSeparators(journal.path_);
    const QFileInfo dir(folder);
    if (dir.exists() && (!dir.isDir() || ::access(QFile::encodeName(folder).constData(), R_OK | X_OK) != 0)) {
        error = QStringLiteral("папку %1 эта учётная запись прочитать не может (запустите от имени пользователя "
                               "рабочей станции или root)")
                    .arg(QDir::toNativeSeparators(folder));
        return {};
    }
    if (!QFileInfo::exists(journal.path_))
        return {}; // no test was ever journaled here
    if (::access(QFile::encodeName(journal.path_).constData(), R_OK) != 0) {
        error = QStringLiteral("файл %1 эта учётная запись прочитать не может").arg(shown);
        return {};
    }
    if (!journal.open(true)) {
        error = QStringLiteral("файл %1 не читается (повреждён, не журнал или другой версии)").arg(shown);
        return {};
    }
    try {
        return {true, journal.unfinished({}), journal.pending(), journal.setAsideTests({}), journal.setAsideResults()};
    } catch (const std::runtime_error &e) {
        error = QStringLiteral("%1: %2").arg(shown, QString::fromUtf8(e.what()));
        return {};
    }
}

bool AnswerJournal::open(bool readOnly)
{
    db_.reset();
    try {
        db_ = std::make_unique<SqliteConnection>(path_, readOnly ? SQLITE_OPEN_READONLY
                                                                 : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // Short: a write that waits holds up the writes after it; it is tried again a second later.
        sqlite3_busy_timeout(db_->get(), 250);
        if (!readOnly) {
            QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
            // A committed answer must survive a killed process and a power cut. A test's rows, once
            // deleted, are overwritten rather than left in free pages. The log is copied back often
            // and cut back to a small size, so it keeps few old copies of a test's pages.
            exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA secure_delete = ON; "
                 "PRAGMA wal_autocheckpoint = 64; PRAGMA journal_size_limit = 262144;");
        }
        SqliteStatement version(db_->get(), "PRAGMA user_version");
        version.step();
        const qint64 found = version.integer(0);
        SqliteStatement tables(db_->get(), "SELECT count(*) FROM sqlite_master");
        tables.step();
        if (found == 0 && tables.integer(0) == 0 && !readOnly) {
            exec(kSchema);
            exec("PRAGMA user_version = 1");
        } else if (found != kVersion) {
            return false; // another version of the client wrote it
        }
        SqliteStatement check(db_->get(), "PRAGMA quick_check");
        if (!check.step() || check.text(0) != QByteArrayView("ok"))
            return false;
        const auto count = [&](const char *sql) {
            SqliteStatement counted(db_->get(), sql);
            counted.step();
            return counted.integer(0);
        };
        pendingTable_ = count("SELECT count(*) FROM sqlite_master WHERE type = 'table'"
                              " AND name IN ('pending', 'pending_param')") == 2;
        setAsideTable_ = count("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'rejected'") == 1;
        clockColumns_ = count("SELECT count(*) FROM pragma_table_info('test') WHERE name = 'committed_ms'") == 1;
        nameColumn_ = count("SELECT count(*) FROM pragma_table_info('test') WHERE name = 'fio'") == 1;
        refusedTable_ = count("SELECT count(*) FROM sqlite_master WHERE type = 'table'"
                              " AND name IN ('refused', 'refused_param')") == 2;
        if (!readOnly && !(pendingTable_ && setAsideTable_ && clockColumns_ && nameColumn_ && refusedTable_)) {
            inTransaction([&] {
                exec(kPendingSchema);
                exec(kSetAsideSchema);
                exec(kRefusedSchema);
                if (!clockColumns_)
                    for (const char *column : kClockColumns)
                        exec(column);
                if (!nameColumn_)
                    exec(kNameColumn);
            });
            pendingTable_ = setAsideTable_ = clockColumns_ = nameColumn_ = refusedTable_ = true;
        }
        return true;
    } catch (const std::runtime_error &) {
        return false;
    }
}

// The connection is closed first, so that nothing is renamed under it. Only the main file's rename
// decides the answer: while that file stays in place, no new journal can be begun.
bool AnswerJournal::moveAside()
{
    db_.reset();
    const QString aside = path_ + QStringLiteral(".unreadable-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    // The committed part may still be in the write-ahead log: it goes along, under the matching name.
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(path_ + suffix))
            QFile::rename(path_ + suffix, aside + suffix);
    return QFile::rename(path_, aside);
}

// Rolls back and passes on whatever work throws, a failed COMMIT included. Calls cannot be nested,
// as SQLite refuses a BEGIN inside a transaction.
template <class F> void AnswerJournal::inTransaction(F &&work)
{
    // All of a change or none of it: a killed process leaves the last committed state; an
    // answer is on the disk before the student sees it taken.
    exec("PRAGMA synchronous = FULL");
    // The level is set above each time because recordProgress may have left it at NORMAL, and
    // before BEGIN because SQLite does not change it inside a transaction. IMMEDIATE takes the
    // write lock now, so a busy journal fails here, before work has run.
    exec("BEGIN IMMEDIATE");
    try {
        work();
        exec("COMMIT");
    } catch (...) {
        db_->rollback();
        throw;
    }
}

void AnswerJournal::exec(const char *sql) const
{
    db_->exec(sql);
}

// Called after the commit, as a checkpoint cannot run inside its own connection's write
// transaction. A failure may be swallowed because the deletion itself is already committed.
void AnswerJournal::forgetDeleted() const
{
    // secure_delete has zeroed the rows in the file; the log's older copies of those pages go
    // too, unless another client is reading just now. Nothing to report when they cannot.
    try {
        exec("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const std::runtime_error &) {
    }
}

int JournaledTest::answeredCount() const
{
    return int(
        std::count_if(questions.begin(), questions.end(), [](const TestQuestion &q) { return !q.answer.isEmpty(); }));
}

void AnswerJournal::begin(const JournaledTest &test)
{
    if (!db_)
        return;
    const QString &bank = test.discipline.uid_bank;
    const QDateTime started = test.runStarted.isValid() ? test.runStarted : QDateTime::currentDateTimeUtc();
    inTransaction([&] {
        SqliteStatement(db_->get(), "DELETE FROM question WHERE uid_stud = ? AND uid_bank = ?")
            .bind(test.uid_stud)
            .bind(bank)
            .step();
        SqliteStatement(db_->get(),
                        "INSERT OR REPLACE INTO test (uid_stud, uid_bank, iks, fio, discipline, settings, started,"
                        " limit_seconds, elapsed_ms, current_row, run_started_ms, run_elapsed_ms, committed_ms)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .bind(test.uid_stud)
            .bind(bank)
            .bind(test.iks)
            .bind(test.studentName)
            .bind(compact(toJson(test.discipline)))
            .bind(compact(settingsJson(test.settings)))
            .bind(started.toString(Qt::ISODate))
            .bind(qint64(test.limitSeconds))
            .bind(test.elapsedMs)
            .bind(qint64(test.currentRow))
            .bind(started.toMSecsSinceEpoch())
            .bind(test.elapsedMs)
            .bind(started.toMSecsSinceEpoch())
            .step();
        // Which questions, never what is right: keys and points stay in the bank.
        for (std::size_t i = 0; i < test.questions.size(); ++i)
            SqliteStatement(db_->get(), "INSERT INTO question VALUES (?, ?, ?, ?, ?)")
                .bind(test.uid_stud)
                .bind(bank)
                .bind(qint64(i))
                .bind(test.questions[i].id)
                .bind(test.questions[i].answer)
                .step();
    });
}

void AnswerJournal::recordAnswer(const QString &uid_stud, const QString &uid_bank, int row, const QString &answer,
                                 qint64 elapsedMs, const QDateTime &at)
{
    if (!db_)
        return;
    inTransaction([&] {
        SqliteStatement(db_->get(), "UPDATE question SET answer = ? WHERE uid_stud = ? AND uid_bank = ? AND row = ?")
            .bind(answer)
            .bind(uid_stud)
            .bind(uid_bank)
            .bind(qint64(row))
            .step();
        SqliteStatement(db_->get(),
                        "UPDATE test SET elapsed_ms = ?, committed_ms = ? WHERE uid_stud = ? AND uid_bank = ?")
            .bind(elapsedMs)
            .bind(at.toMSecsSinceEpoch())
            .bind(uid_stud)
            .bind(uid_bank)
            .step();
    });
}

void AnswerJournal::recordProgress(const QString &uid_stud, const QString &uid_bank, qint64 elapsedMs, int currentRow,
                                   bool durable, const QDateTime &at)
{
    if (!db_)
        return;
    // In WAL mode a commit without a sync is still in the system's cache when the process is
    // killed; the next synchronised commit carries it to the disk.
    exec(durable ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
    SqliteStatement(db_->get(), "UPDATE test SET elapsed_ms = ?, current_row = ?, committed_ms = ?"
                                " WHERE uid_stud = ? AND uid_bank = ?")
        .bind(elapsedMs)
        .bind(qint64(currentRow))
        .bind(at.toMSecsSinceEpoch())
        .bind(uid_stud)
        .bind(uid_bank)
        .step();
}

void AnswerJournal::recordResume(const QString &uid_stud, const QString &uid_bank, qint64 elapsedMs,
                                 const QDateTime &at)
{
    if (!db_)
        return;
    // The time the client was down is not counted: the wall clock is compared from here on.
    inTransaction([&] {
        SqliteStatement(db_->get(), "UPDATE test SET run_started_ms = ?, run_elapsed_ms = ?, committed_ms = ?"
                                    " WHERE uid_stud = ? AND uid_bank = ?")
            .bind(at.toMSecsSinceEpoch())
            .bind(elapsedMs)
            .bind(at.toMSecsSinceEpoch())
            .bind(uid_stud)
            .bind(uid_bank)
            .step();
    });
}

std::vector<JournaledTest> AnswerJournal::unfinished(const QString &uid_stud) const
{
    return tests(uid_stud, false);
}

std::vector<JournaledTest> AnswerJournal::setAsideTests(const QString &uid_stud) const
{
    return tests(uid_stud, true);
}

std::vector<JournaledTest> AnswerJournal::tests(const QString &uid_stud, bool setAside) const
{
    std::vector<JournaledTest> out;
    if (!db_ || (setAside && !setAsideTable_))
        return out;
    // What an older journal lacks reads as NULL; the choice is between fixed texts.
    QByteArray sql = "SELECT t.uid_stud, t.uid_bank, t.iks, t.discipline, t.settings, t.started, t.limit_seconds,"
                     " t.elapsed_ms, t.current_row, ";
    sql += clockColumns_ ? "t.run_started_ms, t.run_elapsed_ms, t.committed_ms, " : "NULL, NULL, NULL, ";
    sql += nameColumn_ ? "t.fio, " : "NULL, ";
    sql += setAsideTable_ ? "r.reason, r.rejected_at FROM test t LEFT JOIN rejected r"
                            " ON r.uid_stud = t.uid_stud AND r.uid_bank = t.uid_bank"
                          : "NULL, NULL FROM test t";
    sql += " WHERE (? = '' OR t.uid_stud = ?) ORDER BY t.started";
    SqliteStatement tests(db_->get(), sql.constData());
    tests.bind(uid_stud).bind(uid_stud);
    const auto wallClock = [&](int column) {
        return tests.type(column) == SQLITE_NULL ? QDateTime()
                                                 : QDateTime::fromMSecsSinceEpoch(tests.integer(column), Qt::UTC);
    };
    while (tests.step()) {
        if ((tests.type(13) != SQLITE_NULL) != setAside)
            continue;
        JournaledTest t;
        t.uid_stud = QString::fromUtf8(tests.text(0));
        t.iks = QString::fromUtf8(tests.text(2));
        t.discipline = fromJson<DisciplineRecord>(QJsonDocument::fromJson(tests.text(3).toByteArray()).object());
        t.settings = settingsFrom(QJsonDocument::fromJson(tests.text(4).toByteArray()).object());
        t.started = QDateTime::fromString(QString::fromUtf8(tests.text(5)), Qt::ISODate);
        t.limitSeconds = int(tests.integer(6));
        t.elapsedMs = tests.integer(7);
        t.currentRow = int(tests.integer(8));
        t.runStarted = wallClock(9);
        t.runStartElapsedMs = tests.integer(10);
        t.committed = wallClock(11);
        t.studentName = QString::fromUtf8(tests.text(12));
        t.rejection = QString::fromUtf8(tests.text(13));
        t.rejectedAt = QDateTime::fromString(QString::fromUtf8(tests.text(14)), Qt::ISODate);
        SqliteStatement questions(
            db_->get(), "SELECT uid_vop, answer FROM question WHERE uid_stud = ? AND uid_bank = ? ORDER BY row");
        questions.bind(tests.text(0).toByteArray()).bind(tests.text(1).toByteArray());
        while (questions.step()) {
            TestQuestion q;
            q.position = qint32(t.questions.size()) + 1;
            q.id = QString::fromUtf8(questions.text(0));
            q.answer = QString::fromUtf8(questions.text(1));
            t.questions.push_back(std::move(q));
        }
        out.push_back(std::move(t));
    }
    return out;
}

void AnswerJournal::setAside(const QString &uid_stud, const QString &uid_bank, const QString &reason)
{
    if (!db_)
        return;
    inTransaction([&] {
        SqliteStatement(db_->get(), "INSERT OR REPLACE INTO rejected VALUES (?, ?, ?, ?)")
            .bind(uid_stud)
            .bind(uid_bank)
            .bind(reason)
            .bind(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))
            .step();
    });
}

bool AnswerJournal::isSetAside(const QString &uid_stud, const QString &uid_bank) const
{
    if (!db_ || !setAsideTable_)
        return false;
    SqliteStatement found(db_->get(), "SELECT 1 FROM rejected WHERE uid_stud = ? AND uid_bank = ?");
    found.bind(uid_stud).bind(uid_bank);
    return found.step();
}

template <class F> bool AnswerJournal::changeForOperator(const QString &folder, QString &error, F &&work)
{
    AnswerJournal journal;
    journal.path_ = QDir(folder).filePath(QStringLiteral("journal.sqlite"));
    // Only a journal that is there: the operator's tool neither makes one nor sets one aside.
    if (!QFileInfo::exists(journal.path_) || !journal.open()) {
        error = QStringLiteral("файл %1 не открывается для записи (его нет, он повреждён или принадлежит другой "
                               "учётной записи)")
                    .arg(QDir::toNativeSeparators(journal.path_));
        return false;
    }
    bool changed = false;
    try {
        journal.inTransaction([&] { changed = work(journal); });
    } catch (const std::runtime_error &e) {
        error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(journal.path_), QString::fromUtf8(e.what()));
        return false;
    }
    if (changed)
        journal.forgetDeleted();
    return changed;
}

bool AnswerJournal::clearSetAside(const QString &folder, const QString &uid_stud, const QString &uid_bank,
                                  QString &error)
{
    const bool cleared = changeForOperator(folder, error, [&](AnswerJournal &journal) {
        QString student, bank;
        {
            SqliteStatement found(journal.db_->get(),
                                  "SELECT uid_stud, uid_bank FROM rejected WHERE uid_stud = ? AND uid_bank = ?");
            found.bind(uid_stud).bind(uid_bank);
            if (!found.step())
                return false;
            // The entry's own spelling of the identifiers, which the operator may have typed otherwise.
            student = QString::fromUtf8(found.text(0));
            bank = QString::fromUtf8(found.text(1));
        }
        journal.removeEntry(student, bank);
        return true;
    });
    if (!cleared && error.isEmpty())
        error = QStringLiteral("отложенного теста студента %1 по банку %2 нет").arg(uid_stud, uid_bank);
    return cleared;
}

int AnswerJournal::clearSetAsideResults(const QString &folder, const QString &uid_stud, const QString &uid_bank,
                                        QString &error)
{
    int cleared = 0;
    changeForOperator(folder, error, [&](AnswerJournal &journal) {
        // The identifiers match as the tables' own do, whatever case the operator typed.
        sqlite3 *db = journal.db_->get();
        SqliteStatement(db, "DELETE FROM refused_param WHERE uid_stud = ? AND uid_bank = ?")
            .bind(uid_stud)
            .bind(uid_bank)
            .step();
        SqliteStatement(db, "DELETE FROM refused WHERE uid_stud = ? AND uid_bank = ?")
            .bind(uid_stud)
            .bind(uid_bank)
            .step();
        cleared = sqlite3_changes(db);
        return cleared > 0;
    });
    if (!cleared && error.isEmpty())
        error =
            QStringLiteral("результата студента %1 по банку %2, не принятого сервером, нет").arg(uid_stud, uid_bank);
    return cleared;
}

void AnswerJournal::remove(const QString &uid_stud, const QString &uid_bank)
{
    if (!db_)
        return;
    inTransaction([&] { removeEntry(uid_stud, uid_bank); });
    forgetDeleted();
}

void AnswerJournal::removeEntry(const QString &uid_stud, const QString &uid_bank)
{
    for (const char *sql : {"DELETE FROM question WHERE uid_stud = ? AND uid_bank = ?",
                            "DELETE FROM test WHERE uid_stud = ? AND uid_bank = ?",
                            "DELETE FROM rejected WHERE uid_stud = ? AND uid_bank = ?"})
        SqliteStatement(db_->get(), sql).bind(uid_stud).bind(uid_bank).step();
}

void AnswerJournal::removePending(const QString &uid_stud, const QString &uid_bank)
{
    for (const char *sql : {"DELETE FROM pending_param WHERE uid_stud = ? AND uid_bank = ?",
                            "DELETE FROM pending WHERE uid_stud = ? AND uid_bank = ?"})
        SqliteStatement(db_->get(), sql).bind(uid_stud).bind(uid_bank).step();
}

void AnswerJournal::keepPending(const PendingResult &result)
{
    if (!db_)
        throw std::runtime_error("the answer journal is not open");
    // One transaction: a crash leaves either the test with its answers or its result, never
    // neither, never both.
    inTransaction([&] {
        // A result of the discipline still waiting is the student's answers too: the operator's now.
        movePendingAside(result.uidStud, result.uidBank,
                         QStringLiteral("ждал сервера, когда тот же студент сдал дисциплину снова"));
        SqliteStatement(db_->get(), "INSERT INTO pending VALUES (?, ?, ?, ?, ?, ?, ?)")
            .bind(result.uidStud)
            .bind(result.uidBank)
            .bind(result.iks)
            .bind(result.studentName)
            .bind(result.discipline)
            .bind(result.finished.toUTC().toString(Qt::ISODateWithMs))
            .bind(result.summary)
            .step();
        qint64 position = 0;
        for (const auto &[name, value] : result.insert) {
            SqliteStatement insert(db_->get(), "INSERT INTO pending_param VALUES (?, ?, ?, ?, ?, ?)");
            insert.bind(result.uidStud).bind(result.uidBank).bind(position++).bind(name);
            bindTyped(insert, name, value);
            insert.step();
        }
        if (!result.rejection.isEmpty())
            movePendingAside(result.uidStud, result.uidBank, result.rejection);
        removeEntry(result.uidStud, result.uidBank);
    });
    forgetDeleted();
}

std::vector<PendingResult> AnswerJournal::pending() const
{
    return results(false);
}

std::vector<PendingResult> AnswerJournal::setAsideResults() const
{
    return results(true);
}

std::vector<PendingResult> AnswerJournal::results(bool setAside) const
{
    std::vector<PendingResult> out;
    if (!db_ || !(setAside ? refusedTable_ : pendingTable_))
        return out;
    SqliteStatement rows(db_->get(), setAside ? "SELECT uid_stud, uid_bank, iks, fio, discipline, finished, summary,"
                                                " reason, refused_at FROM refused ORDER BY finished, rowid"
                                              : "SELECT uid_stud, uid_bank, iks, fio, discipline, finished, summary,"
                                                " NULL, NULL FROM pending ORDER BY finished, rowid");
    while (rows.step()) {
        PendingResult r;
        r.uidStud = QString::fromUtf8(rows.text(0));
        r.uidBank = QString::fromUtf8(rows.text(1));
        r.iks = QString::fromUtf8(rows.text(2));
        r.studentName = QString::fromUtf8(rows.text(3));
        r.discipline = QString::fromUtf8(rows.text(4));
        r.finished = QDateTime::fromString(QString::fromUtf8(rows.text(5)), Qt::ISODateWithMs);
        r.summary = QString::fromUtf8(rows.text(6));
        r.rejection = QString::fromUtf8(rows.text(7));
        r.rejectedAt = QDateTime::fromString(QString::fromUtf8(rows.text(8)), Qt::ISODate);
        SqliteStatement params(db_->get(), setAside ? "SELECT name, type, value FROM refused_param WHERE uid_stud = ?"
                                                      " AND uid_bank = ? AND finished = ? ORDER BY position"
                                                    : "SELECT name, type, value FROM pending_param"
                                                      " WHERE uid_stud = ? AND uid_bank = ? ORDER BY position");
        params.bind(rows.text(0).toByteArray()).bind(rows.text(1).toByteArray());
        if (setAside)
            params.bind(rows.text(5).toByteArray());
        while (params.step())
            r.insert.set(QString::fromUtf8(params.text(0)), typedValue(params, 1, 2));
        out.push_back(std::move(r));
    }
    return out;
}

// The key columns are NOCASE, so ab-1 finds a result kept as AB-1.
bool AnswerJournal::hasPending(const QString &uid_stud, const QString &uid_bank) const
{
    if (!db_ || !pendingTable_)
        return false;
    SqliteStatement found(db_->get(), "SELECT 1 FROM pending WHERE uid_stud = ? AND uid_bank = ?");
    found.bind(uid_stud).bind(uid_bank);
    return found.step();
}

void AnswerJournal::dropPending(const QString &uid_stud, const QString &uid_bank)
{
    if (!db_ || !pendingTable_)
        return;
    inTransaction([&] { removePending(uid_stud, uid_bank); });
    forgetDeleted();
}

void AnswerJournal::setAsidePending(const QString &uid_stud, const QString &uid_bank, const QString &reason)
{
    if (!db_ || !pendingTable_)
        return;
    // Moved whole in one transaction: the result is always in one of the two places.
    inTransaction([&] { movePendingAside(uid_stud, uid_bank, reason); });
    forgetDeleted();
}

void AnswerJournal::movePendingAside(const QString &uid_stud, const QString &uid_bank, const QString &reason)
{
    SqliteStatement(db_->get(), "INSERT OR REPLACE INTO refused SELECT uid_stud, uid_bank, iks, fio, discipline,"
                                " finished, summary, ?, ? FROM pending WHERE uid_stud = ? AND uid_bank = ?")
        .bind(reason)
        .bind(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))
        .bind(uid_stud)
        .bind(uid_bank)
        .step();
    SqliteStatement(db_->get(), "INSERT OR REPLACE INTO refused_param SELECT p.uid_stud, p.uid_bank, k.finished,"
                                " p.position, p.name, p.type, p.value FROM pending_param p JOIN pending k"
                                " ON k.uid_stud = p.uid_stud AND k.uid_bank = p.uid_bank"
                                " WHERE p.uid_stud = ? AND p.uid_bank = ?")
        .bind(uid_stud)
        .bind(uid_bank)
        .step();
    removePending(uid_stud, uid_bank);
}
