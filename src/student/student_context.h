#pragma once
// What frames a student's work: the current attestation type, the work-process settings,
// the current semester of the course, and which language the card is shown in.

#include "records/display_language.h"
#include "records/records.h"
#include "data/connection.h"

#include <utility>
#include <vector>

// Each empty when the database holds none; the driver's line when it cannot be read.
Result<AttestationRecord> loadCurrentAttestation(MainConnection &connection);
Result<WorkSettings> loadWorkProcess(MainConnection &connection);
Result<SemesterRecord> loadCurrentSemester(MainConnection &connection, int course);
// context with its attestation and work settings read again, as before each list of disciplines.
Result<StudyContext> reloadWorkContext(MainConnection &connection, StudyContext context);

// Which result measures are shown: the points rule applies first, the questions rule second.
enum class Measures { Keep, ByPoints, ByQuestions };
Measures measuresFor(bool countByPoints, bool countByQuestions);

// The personal card's rows, by name in the card's order, with the value of each for the
// signed-in student.
std::vector<std::pair<QString, QString>> cardValues(const SignedInStudent &signedIn, const SemesterRecord &semester);
// The speciality line of the test tab in a language: code, " - ", name.
QString specialityLabel(const TrajectoryRecord &trajectory, DisplayLanguage language);
