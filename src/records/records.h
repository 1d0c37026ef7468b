#pragma once
// Plain records of the session. Identifiers `uid_...` are GUID text in braces (38 characters);
// `id_...` are the 32-bit numbers of the same rows. A record counts as empty when its key
// `uid_...` field is empty; clearing a record empties only that key.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "outcome.h"
#include "table_field.h"

#include <optional>

#include <vector>

// Credentials read from the credentials file.
struct Credentials
{
    QString S;     // server name or address
    qint32 PP = 0; // TCP port
    QString L;     // login
    QString P;     // password
    QString D;     // database name
};

struct AttestationRecord
{
    qint32 id_tip_atest = 0;
    QString uid_tip_atest;
    QString atest_ru, atest_kz, atest_eng;
};

struct SemesterRecord
{
    QString uid_semestr;
    qint32 id_semestrnumber = 0;
    qint32 term = 0;
};

struct StudentRecord
{
    QString uid_stud; // non-empty means a student is signed in
    qint32 id_stud = 0;
    QString uid_otdelenie;
    QString uid_srok;
    QString uid_form_obuch;
    QString uid_semestr_kurs;
    qint32 num_kurs = 0;
    QString nameotdelenie_ru, nameotdelenie_kz, nameotdelenie_eng;
    QString uid_special;
    QString iks;
    QString ikt;
    QString fam_ru, fam_kz, fam_eng;
    QString ima_ru, ima_kz, ima_eng;
    QString otch_ru, otch_kz, otch_eng;
    QString fio_ru, fio_kz, fio_eng;
};

struct TrajectoryRecord
{
    QString uid_traj;
    qint32 id_traj = 0;
    QString uid_special;
    qint32 id_special = 0;
    QString shifr_special;
    QString namespec_ru, namespec_kz, namespec_eng;
    QString uid_otdelenie;
    qint32 id_otdelenie = 0;
    QString nameotdelenie_ru, nameotdelenie_kz, nameotdelenie_eng;
    QString uid_srok;
    qint32 id_srok = 0;
    QString namesrok_ru, namesrok_kz, namesrok_eng;
    QString uid_form_obuch;
    qint32 id_form_obuch = 0;
    QString nameformobuch_ru, nameformobuch_kz, nameformobuch_eng;
    QString uid_otdel;
    qint32 id_otdel = 0;
};

struct DisciplineRecord
{
    QString uid_bank; // emptied when the discipline chooser opens
    QString uid_viborka;
    QString uid_dis;
    qint32 id_disciplina = 0;
    qint32 id_bank = 0;
    QString fio_prepod;
    QString codedis_ru, codedis_kz, codedis_eng;
    QString namedis_ru, namedis_kz, namedis_eng;
    QString uid_semestr;
    qint32 id_semestrnumber = 0;
    qint32 term = 0;
    QString uid_tip_atest;
    qint32 id_tip_atest = 0;
    QString atest_ru, atest_kz, atest_eng;
    QString uid_kaf;
    qint32 id_kaf = 0;
    QString uid_lang;
    qint32 id_lang = 0;
    QString namelang_ru, namelang_kz, namelang_eng;
    QString nameviborka_ru; // "по темам" or "по предмету"
    qint32 timer_vop = 0;   // seconds per question
    qint32 allvop = 0;      // questions in the test

    static const std::vector<TableField<DisciplineRecord>> &fields();
};

// One clickable link area of the page shown. PDF values are points from the page's top-left
// corner; BMP values are pixels of the DPI bitmap, rounded half away from zero to two decimals.
struct LinkArea
{
    double DPI = 144;
    double pageLeft = 0, pageTop = 0, pageWidth = 0, pageHeight = 0;
    double pixelLeft = 0, pixelTop = 0, pixelWidth = 0, pixelHeight = 0;
    QString target; // URI, else the launch action's file name
};

// The executable's file version: major << 16 | minor, release << 16 | build; -1 when unknown.
struct FileVersion
{
    qint32 mostSignificant = 0;
    qint32 leastSignificant = 0;
};

// The work-process settings of the college, read again before each list of disciplines.
struct WorkSettings
{
    bool countByPoints = false;
    bool countByQuestions = false;
    qint32 secondsPerQuestion = 0; // 0 means no time limit
    bool checkControlDate = false;
};

// The student the sign-in let in, on their trajectory.
struct SignedInStudent
{
    StudentRecord student;
    TrajectoryRecord trajectory;
};

// What frames the signed-in student's work: the current attestation type, the work-process
// settings and the current semester of the student's course.
struct StudyContext
{
    AttestationRecord attestation;
    WorkSettings work;
    SemesterRecord semester;
};

// Where and as what this client runs; set once at start.
struct ClientSetup
{
    QString caption;       // window caption with version; caption of every message
    QString programFolder; // with a trailing separator
    QString tempFolder;    // programFolder + "Temp/"
    QString journalFolder; // the answer journal's, in the account's own data folder
    FileVersion fileVersion;
    // The exam session's client (--kiosk): full screen, the only program, and the next student
    // never sees the last one's card.
    bool kiosk = false;
    // From the workstation's settings file, else the build.
    QString companyName;
    QString updateUrl;
    QByteArray updatePublicKey;
    std::optional<Outcome> updatesOff; // why the settings turn updates off, when they do
};

// Last error of the main database connection.
struct ConnectionError
{
    qint32 code = 0;
    QString message; // login masked
};
