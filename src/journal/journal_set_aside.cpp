// The tests set aside for the operator, and what the operator's tool lets go of.
#include "answer_journal.h"
#include "journal_rows.h"
#include "journal_texts.h"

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

bool AnswerJournal::changeForOperator(const QString &folder, QString &error,
                                      const std::function<bool(AnswerJournal &)> &work)
{
    AnswerJournal journal;
    journal.path_ = fileIn(folder);
    // Only a journal that is there: the operator's tool neither makes one nor sets one aside.
    if (!QFileInfo::exists(journal.path_) || !journal.open()) {
        error = journal_texts::notWritable(journal.path_);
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
    if (!cleared && error.isEmpty())
        error = journal_texts::noSetAsideTest(uid_stud, uid_bank);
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
        error = journal_texts::noRefusedResult(uid_stud, uid_bank);
    return cleared;
}
