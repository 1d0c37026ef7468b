#pragma once
// A journal's kinds of kept entries, as tests write them with the client's own code: a test
// under way, a result waiting to be stored and one the database refused, kept for the operator.
#include "journal/answer_journal.h"

#include <QDateTime>

namespace journal_samples {

inline const QString kStudent = QStringLiteral("{00000000-0000-0000-0000-000000000041}");
inline const QString kOther = QStringLiteral("{00000000-0000-0000-0000-000000000042}");
inline const QString kBank = QStringLiteral("{00000000-0000-0000-0000-000000001001}");
inline const QString kThird = QStringLiteral("{00000000-0000-0000-0000-000000000043}");
inline const QString kPhysics = QStringLiteral("{00000000-0000-0000-0000-000000001002}");

// Петрова Анна (2610002), MAT 1201 Математика, three questions.
inline JournaledTest unfinishedTest()
{
    JournaledTest t;
    t.uid_stud = kOther;
    t.iks = QStringLiteral("2610002");
    t.studentName = QStringLiteral("Петрова Анна");
    t.discipline.uid_bank = kBank;
    t.discipline.codedis_ru = QStringLiteral("MAT 1201");
    t.discipline.namedis_ru = QStringLiteral("Математика");
    t.questions.resize(3);
    return t;
}

// Иванов Иван (2610001), Математика, finished 2024-03-01 10:15:30 UTC.
inline PendingResult pendingResult()
{
    PendingResult r;
    r.uidStud = kStudent;
    r.uidBank = kBank;
    r.iks = QStringLiteral("2610001");
    r.studentName = QStringLiteral("Иванов Иван");
    r.discipline = QStringLiteral("Математика");
    r.finished = QDateTime(QDate(2024, 3, 1), QTime(10, 15, 30), Qt::UTC);
    r.insert.set(QStringLiteral("kv"), 3);
    return r;
}

// Сидоров Олег (2610003), Физика, finished 2024-03-02 09:00:00 UTC, refused by the database as a
// second result of its discipline.
inline void keepRefusedResult(AnswerJournal &journal)
{
    PendingResult r;
    r.uidStud = kThird;
    r.uidBank = kPhysics;
    r.iks = QStringLiteral("2610003");
    r.studentName = QStringLiteral("Сидоров Олег");
    r.discipline = QStringLiteral("Физика");
    r.finished = QDateTime(QDate(2024, 3, 2), QTime(9, 0), Qt::UTC);
    r.insert.set(QStringLiteral("kv"), 3);
    journal.keepPending(r);
    journal.setAsidePending(kThird, kPhysics, QStringLiteral("есть другой результат"));
}

} // namespace journal_samples
