#pragma once
// What the journal tells a person: the student (through the client) or the operator (through
// the operator's tool). Kept together so that they can move as one.

#include <QString>

namespace journal_texts {

// For the student: the journal found was unreadable and a new one begun.
QString unreadableSetAside();
// For the student: the folder takes no journal, so answers are not kept across a failure.
QString cannotKeep(const QString &folder);

// For the operator reading a journal.
QString folderUnreadable(const QString &folder);
QString fileUnreadable(const QString &file);
QString notAJournal(const QString &file);
// For the operator changing one.
QString notWritable(const QString &file);
QString noSetAsideTest(const QString &uid_stud, const QString &uid_bank);
QString noRefusedResult(const QString &uid_stud, const QString &uid_bank);
// Why a result still waiting went to the operator: the student finished the discipline again.
QString supersededWhileWaiting();

} // namespace journal_texts

inline const QString kStudentBusyMessage =
    QStringLiteral("Этот студент уже вошёл в программу в другом окне на этом компьютере. Продолжайте работу в том окне "
                   "или закройте его и войдите снова.");
