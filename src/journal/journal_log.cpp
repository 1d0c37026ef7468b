// The size of the write-ahead log, and what it keeps of deleted rows.
#include "answer_journal.h"

#include "data/sqlite_connection.h"

#include <stdexcept>

void AnswerJournal::keepLogSmall() const
{
    // Copied back often and cut back to a small size, the log keeps few old copies of a test's pages.
    exec("PRAGMA wal_autocheckpoint = 64; PRAGMA journal_size_limit = 262144;");
}

void AnswerJournal::forgetDeleted() const
{
    // secure_delete has zeroed the rows in the file; the log's older copies of those pages go
    // too, unless another client is reading just now. Nothing to report when they cannot.
    try {
        exec("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const std::runtime_error &) {
    }
}
