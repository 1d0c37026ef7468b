// The operator's read of a journal, as it stands.
#include "answer_journal.h"
#include "journal_texts.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

#include <stdexcept>

JournalContents AnswerJournal::readAll(const QString &folder, QString &error)
{
    AnswerJournal journal;
    journal.path_ = fileIn(folder);
    const QFileInfo dir(folder);
    if (dir.exists() && (!dir.isDir() || ::access(QFile::encodeName(folder).constData(), R_OK | X_OK) != 0)) {
        error = journal_texts::folderUnreadable(folder);
        return {};
    }
    if (!QFileInfo::exists(journal.path_))
        return {}; // no test was ever journaled here
    if (::access(QFile::encodeName(journal.path_).constData(), R_OK) != 0) {
        error = journal_texts::fileUnreadable(journal.path_);
        return {};
    }
    if (!journal.open(true)) {
        error = journal_texts::notAJournal(journal.path_);
        return {};
    }
    try {
        return {true, journal.unfinished({}), journal.pending(), journal.setAsideTests({}), journal.setAsideResults()};
    } catch (const std::runtime_error &e) {
        error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(journal.path_), QString::fromUtf8(e.what()));
        return {};
    }
}
