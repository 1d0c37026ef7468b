#pragma once
// A journal's two kinds of kept entries, as tests write them with the client's own code: a test
// under way and a result waiting to be stored.
#include "journal/answer_journal.h"

#include <QDateTime>

namespace journal_samples {

inline const QString kStudent = QStringLiteral("{00000000-0000-0000-0000-000000000041}");
inline const QString kOther = QStringLiteral("{00000000-0000-0000-0000-000000000042}");
inline const QString kBank = QStringLiteral("{00000000-0000-0000-0000-000000001001}");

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

} // namespace journal_samples
