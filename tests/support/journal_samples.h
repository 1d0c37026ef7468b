#pragma once
// A journal's kinds of kept entries, as tests write them with the client's own code: a test
// under way, one that failed the check at its resume, a result waiting to be stored and one the
// database refused, the last two kept for the operator.
#include "journal/answer_journal.h"

#include <QDateTime>

namespace journal_samples {

inline const QString kStudent = QStringLiteral("{00000000-0000-0000-0000-000000000041}");
inline const QString kOther = QStringLiteral("{00000000-0000-0000-0000-000000000042}");
// Why a waiting result that another of its discipline replaces goes to the operator.
inline const QString kSuperseded = QStringLiteral("сдан снова, пока ждал");
inline const QString kBank = QStringLiteral("{00000000-0000-0000-0000-000000001001}");
inline const QString kThird = QStringLiteral("{00000000-0000-0000-0000-000000000043}");
inline const QString kPhysics = QStringLiteral("{00000000-0000-0000-0000-000000001002}");
inline const QString kFourth = QStringLiteral("{00000000-0000-0000-0000-000000000044}");

inline JournaledTest journaledTest(const QString &student, const QString &iks, const QString &name, const QString &bank,
                                   const QString &code, const QString &title, int questions)
{
    JournaledTest t;
    t.uid_stud = student;
    t.iks = iks;
    t.studentName = name;
    t.discipline.uid_bank = bank;
    t.discipline.codedis_ru = code;
    t.discipline.namedis_ru = title;
    t.questions.resize(questions);
    return t;
}

// Петрова Анна (2610002), MAT 1201 Математика, three questions.
inline JournaledTest unfinishedTest()
{
    return journaledTest(kOther, QStringLiteral("2610002"), QStringLiteral("Петрова Анна"), kBank,
                         QStringLiteral("MAT 1201"), QStringLiteral("Математика"), 3);
}

// A result of three questions waiting to be stored.
inline PendingResult pendingOf(const QString &student, const QString &bank, const QString &iks, const QString &name,
                               const QString &discipline, const QDateTime &finished)
{
    PendingResult r;
    r.uidStud = student;
    r.uidBank = bank;
    r.iks = iks;
    r.studentName = name;
    r.discipline = discipline;
    r.finished = finished;
    r.insert.set(QStringLiteral("kv"), 3);
    return r;
}

// Иванов Иван (2610001), Математика, finished 2024-03-01 10:15:30 UTC.
inline PendingResult pendingResult()
{
    return pendingOf(kStudent, kBank, QStringLiteral("2610001"), QStringLiteral("Иванов Иван"),
                     QStringLiteral("Математика"), QDateTime(QDate(2024, 3, 1), QTime(10, 15, 30), Qt::UTC));
}

// Сидоров Олег (2610003), Физика, finished 2024-03-02 09:00:00 UTC, refused by the database as a
// second result of its discipline.
inline void keepRefusedResult(AnswerJournal &journal)
{
    journal.keepPending(pendingOf(kThird, kPhysics, QStringLiteral("2610003"), QStringLiteral("Сидоров Олег"),
                                  QStringLiteral("Физика"), QDateTime(QDate(2024, 3, 2), QTime(9, 0), Qt::UTC)),
                        kSuperseded);
    journal.setAsidePending(kThird, kPhysics, QStringLiteral("есть другой результат"));
}

// Кузнецова Мария (2610004), PHY 1101 Физика, two questions, set aside for the operator because
// of the reason given.
inline void keepSetAsideTest(AnswerJournal &journal, const QString &reason = QStringLiteral("вопрос 2 повторяется"))
{
    journal.begin(journaledTest(kFourth, QStringLiteral("2610004"), QStringLiteral("Кузнецова Мария"), kPhysics,
                                QStringLiteral("PHY 1101"), QStringLiteral("Физика"), 2));
    journal.setAside(kFourth, kPhysics, reason);
}

} // namespace journal_samples
