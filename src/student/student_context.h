#pragma once
// What frames a student's work: the current attestation type, the work-process settings,
// the current semester of the course, and which language the card is shown in.

#include "app/records/session_state.h"
#include "data/connection.h"

#include <utility>
#include <vector>

void GetCurrentAtest(SessionState &state, MainConnection &connection);
void GetWorkProcess(SessionState &state, MainConnection &connection);
void GetCurrentSemestr(SessionState &state, MainConnection &connection, int nNum_kurs);

// Chosen by the lower-cased first letter of the department's Russian name: "р", "к", "а".
enum class DisplayLanguage { None, Ru, Kz, Eng };
DisplayLanguage languageLetter(const QString &nameotdelenie_ru);
// The suffix of the fields and rows of a language: "_ru", "_kz", "_eng".
QString languageSuffix(DisplayLanguage language);
// "_ru", "_kz", "_eng" in that order.
const QStringList &languageSuffixes();

// Which result measures are shown: the points rule applies first, the questions rule second.
enum class Measures { Keep, ByBall, ByVop };
Measures measuresFor(bool countOnBall, bool countOnVop);

// The personal card: rows in order with their captions, and the value of each for the
// signed-in student.
struct CardRow
{
    QString name;
    QString caption;
};
const std::vector<CardRow> &kartRows();
std::vector<std::pair<QString, QString>> kartValues(const SessionState &state);
// The speciality line of the test tab in a language: code, " - ", name.
QString specialityLabel(const TTrajData &traj, DisplayLanguage language);
