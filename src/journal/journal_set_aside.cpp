// The tests set aside for the operator, and what the operator's tool lets go of.
#include "answer_journal.h"
#include "journal_rows.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

using journal_schema::Cells;
using journal_schema::Rejected;
using journal_schema::RowInsert;

void AnswerJournal::setAside(const QString &uid_stud, const QString &uid_bank, const QString &reason)
{
    if (!db_)
        return;
    inTransaction([&] {
        RowInsert<Rejected>(db_->get(), "INSERT OR REPLACE")
            .set(Rejected::uid_stud, uid_stud)
            .set(Rejected::uid_bank, uid_bank)
            .set(Rejected::reason, reason)
            .set(Rejected::rejected_at, QDateTime::currentDateTimeUtc().toString(Qt::ISODate))
            .step();
    });
}

std::vector<JournaledTest> AnswerJournal::setAsideTests(const QString &uid_stud) const
{
    return tests(uid_stud, true);
}

bool AnswerJournal::isSetAside(const QString &uid_stud, const QString &uid_bank) const
{
    if (!db_ || !layout().has<Rejected>())
        return false;
    SqliteStatement found(db_->get(), "SELECT 1 FROM rejected WHERE uid_stud = ? AND uid_bank = ?");
    found.bind(uid_stud).bind(uid_bank);
    return found.step();
}

Result<bool> AnswerJournal::changeForOperator(const QString &folder, const std::function<bool(AnswerJournal &)> &work)
{
    AnswerJournal journal;
    journal.path_ = fileIn(folder);
    // Only a journal that is there: the operator's tool neither makes one nor sets one aside.
    const QString file = QDir::toNativeSeparators(journal.path_);
    if (!QFileInfo::exists(journal.path_) || !journal.open())
        return Failure(OutcomeCode::JournalNotWritable, {file});
    bool changed = false;
    try {
        journal.inTransaction([&] { changed = work(journal); });
    } catch (const std::runtime_error &e) {
        return Failure(OutcomeCode::JournalChangeBroke, {file, QString::fromUtf8(e.what())});
    }
    if (changed)
        journal.forgetDeleted();
    return changed;
}

Status AnswerJournal::clearSetAside(const QString &folder, const QString &uid_stud, const QString &uid_bank)
{
    const Result<bool> cleared = changeForOperator(folder, [&](AnswerJournal &journal) {
        QString student, bank;
        {
            const QByteArray sql =
                "SELECT " + journal.layout().select<Rejected>() + " FROM rejected WHERE uid_stud = ? AND uid_bank = ?";
            SqliteStatement found(journal.db_->get(), sql.constData());
            found.bind(uid_stud).bind(uid_bank);
            if (!found.step())
                return false;
            // The entry's own spelling of the identifiers, which the operator may have typed otherwise.
            const Cells<Rejected> entry(found);
            student = entry.text(Rejected::uid_stud);
            bank = entry.text(Rejected::uid_bank);
        }
        journal.removeEntry(student, bank);
        return true;
    });
    if (!cleared)
        return cleared.failure();
    if (!*cleared)
        return Failure(OutcomeCode::JournalNoSetAsideTest, {uid_stud, uid_bank});
    return Done();
}

Result<int> AnswerJournal::clearSetAsideResults(const QString &folder, const QString &uid_stud, const QString &uid_bank)
{
    int cleared = 0;
    const Result<bool> changed = changeForOperator(folder, [&](AnswerJournal &journal) {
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
    if (!changed)
        return changed.failure();
    if (!*changed)
        return Failure(OutcomeCode::JournalNoSetAsideResult, {uid_stud, uid_bank});
    return cleared;
}
