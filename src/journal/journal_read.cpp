// The operator's read of a journal, as it stands.
#include "answer_journal.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

#include <stdexcept>

Result<JournalContents> AnswerJournal::readAll(const QString &folder)
{
    AnswerJournal journal;
    journal.path_ = fileIn(folder);
    const QFileInfo dir(folder);
    const QString file = QDir::toNativeSeparators(journal.path_);
    if (dir.exists() && (!dir.isDir() || ::access(QFile::encodeName(folder).constData(), R_OK | X_OK) != 0))
        return Failure(OutcomeCode::JournalFolderUnreadable, {QDir::toNativeSeparators(folder)});
    if (!QFileInfo::exists(journal.path_))
        return JournalContents(); // no test was ever journaled here
    if (::access(QFile::encodeName(journal.path_).constData(), R_OK) != 0)
        return Failure(OutcomeCode::JournalFileUnreadable, {file});
    if (!journal.open(true))
        return Failure(OutcomeCode::JournalFileDamaged, {file});
    try {
        return JournalContents{true, journal.unfinished({}), journal.pending(), journal.setAsideTests({}),
                               journal.setAsideResults()};
    } catch (const std::runtime_error &e) {
        return Failure(OutcomeCode::JournalReadBroke, {file, QString::fromUtf8(e.what())});
    }
}
