#pragma once
// A temporary SQLite database with the client's schema, and a small institution in it:
// one current attestation, course 2 with its current semester, a trajectory and a student.

#include "data/connection.h"
#include "data/sqlite_database.h"

#include <QTemporaryDir>

#include <initializer_list>
#include <utility>

using Row = std::initializer_list<std::pair<const char *, QVariant>>;

// Deadlines short enough for a test to wait them out.
inline constexpr ServerDeadlines kShortDeadlines{.loginSeconds = 2, .statementSeconds = 2};

// "{00000000-0000-0000-0000-0000000000NN}"-style identifiers, easy to read in failures.
QString guid(int n);

class FixtureDb
{
public:
    FixtureDb();

    SqliteDatabase &db() { return db_; }
    const QString &path() const { return path_; }
    const QString &folder() const { return folder_; } // with a trailing separator
    // Inserts one row; column names are the test's own, values are bound.
    void insert(const char *table, Row row);
    qint64 count(const char *table);
    // Connections to this database, whatever the credentials say; kShortDeadlines.
    DatabaseFactory factory() const;

private:
    QTemporaryDir dir_;
    QString folder_;
    QString path_;
    SqliteDatabase db_;
};

// Identifiers of the small institution.
namespace mini {
inline const QString attestation = guid(1), otherAttestation = guid(2);
inline const QString semester = guid(11), oldSemester = guid(12), otherCourseSemester = guid(13);
inline const QString department = guid(21), speciality = guid(22), studyPeriod = guid(23), studyForm = guid(24);
inline const QString trajectory = guid(31), student = guid(41), lang = guid(51), selectionKind = guid(61);
} // namespace mini

// Fills the small institution: student "1234567" Иванов Пётр Сергеевич of course 2.
void fillMiniInstitution(FixtureDb &f);

// A discipline of the trajectory: bank n (id_bank = n) with its TableDis row, trajectory row and
// optionally a current selection. Returns the bank's identifier.
struct BankOptions
{
    int n = 1;
    QString semester = mini::semester;
    QString attestation = mini::attestation;
    bool currentTrajDis = true;
    bool withSelection = true;
    QVariant controlDate; // NULL by default
    QString name = QStringLiteral("Дисциплина");
    QVariant code = QStringLiteral("D-1");
    QString teacher = QStringLiteral("Петрова А. А.");
};
QString addBank(FixtureDb &f, const BankOptions &options);
// perLevel questions of each level 1..4 in bank uid, of topics "Первая" and "Вторая" in turn,
// key "A", single choice; uid_vop guid(n * 1000 + i) for the i-th from 0.
void addLevelQuestions(FixtureDb &f, const QString &uid, int n, int perLevel);
// The mini institution with bank 1 to be taken today, its template drawing `questions`
// questions of one point each. Returns the bank's identifier.
QString addBankForToday(FixtureDb &f, int questions);

// Writes the program folder's Student.cert naming an embedded database file of that folder;
// an error text, empty on success.
QString writeSqliteCredentials(const QString &folder, const QString &database);
