#pragma once
// The demo institution: a college with Russian, Kazakh and English groups, its students,
// their disciplines in every state of eligibility, question banks and a grading scale.

#include "data/sqlite_database.h"

#include <QDate>

#include <vector>

struct DemoStudent
{
    QString iks;
    QString surname; // Russian surname, as typed at sign-in
    QString description;
};
const std::vector<DemoStudent> &demoStudents();

// Fills an empty database that has the client's schema. today: the control date of the
// disciplines that can be taken.
void buildDemoInstitution(SqliteDatabase &db, const QDate &today);
// Moves the "today" control dates to a new day, keeping everything else (saved results too).
void refreshDemoDates(SqliteDatabase &db, const QDate &today);

// An institution of a given scale for benchmarks: one trajectory of `students` students with
// `disciplines` disciplines (one bank each, in the current semester), `results` result rows
// spread over students and banks, and a first bank of `bankQuestions` questions (the others 30),
// without documents.
void buildScaledInstitution(SqliteDatabase &db, int students, int disciplines, int results, int bankQuestions);

// The demo's intended statuses, for checks: per student IKS, discipline code → check_status.
struct DemoDiscipline
{
    QString code;
    int status;
    QString selection; // "по предмету", "по темам" or empty
};
const std::vector<DemoDiscipline> &demoDisciplines();
