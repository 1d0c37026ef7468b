// Where the journal lives, opening it, and bringing a journal of an older client up to date.
#include "answer_journal.h"
#include "journal_schema.h"

#include "data/sqlite_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

#include <stdexcept>

namespace {

constexpr int kVersion = 1;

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

QString AnswerJournal::fileIn(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("journal.sqlite"));
}

AnswerJournal::AnswerJournal(const QString &folder) : AnswerJournal()
{
    QDir().mkpath(folder);
    // Only the workstation user reads the journal: it holds the student's answers.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    path_ = fileIn(folder);
    if (open())
        return;
    if (QFileInfo::exists(path_) && moveAside()) {
        problem_ = Outcome(OutcomeCode::JournalUnreadableSetAside);
        if (open())
            return;
    }
    db_.reset();
    problem_ = Outcome(OutcomeCode::JournalFolderUnwritable, {QDir::toNativeSeparators(folder)});
}

AnswerJournal::AnswerJournal() : layout_(std::make_unique<journal_schema::Layout>()) {}

AnswerJournal::~AnswerJournal() = default;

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
            // deleted, are overwritten rather than left in free pages.
            exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA secure_delete = ON;");
            keepLogSmall();
        }
        SqliteStatement version(db_->get(), "PRAGMA user_version");
        version.step();
        const qint64 found = version.integer(0);
        SqliteStatement tables(db_->get(), "SELECT count(*) FROM sqlite_master");
        tables.step();
        const bool fresh = found == 0 && tables.integer(0) == 0 && !readOnly;
        if (!fresh && found != kVersion)
            return false; // another version of the client wrote it
        SqliteStatement check(db_->get(), "PRAGMA quick_check");
        if (!check.step() || check.text(0) != QByteArrayView("ok"))
            return false;
        layout_->read(db_->get());
        // What came after the first journals: an older journal gains it at its first open for
        // writing, and an older client leaves it be.
        if (!readOnly && layout_->lacksAny())
            inTransaction([&] {
                layout_->addMissing(*db_);
                if (fresh)
                    exec(QByteArray("PRAGMA user_version = " + QByteArray::number(kVersion)).constData());
            });
        return true;
    } catch (const std::runtime_error &) {
        return false;
    }
}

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

void AnswerJournal::inTransaction(const std::function<void()> &work)
{
    // All of a change or none of it: a killed process leaves the last committed state; an
    // answer is on the disk before the student sees it taken.
    exec("PRAGMA synchronous = FULL");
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
