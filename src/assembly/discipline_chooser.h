#pragma once
// The list of the trajectory's disciplines with their eligibility today, as the chooser shows it.

#include "records/records.h"
#include "records/result.h"
#include "data/connection.h"

#include <functional>

// "_ru", "_kz", "_eng" by a trajectory's department, or empty when its name is shorter than two
// characters or begins with another letter: the language of the chooser's columns.
QString languageSuffixOf(const QString &department);

class DisciplineChooser
{
public:
    // context: what framed the student's work so far. controlDates false lists as on the control
    // day whatever the settings say (results made up beforehand).
    DisciplineChooser(SignedInStudent signedIn, StudyContext context, bool controlDates = true);

    // Reads the attestation and the work settings again, then runs the eligibility batch; fails
    // with the message to show when the list is not there. Copies of a chooser go to the
    // database worker and back.
    Status load(MainConnection &connection);
    // The attestation and work settings as load() read them.
    const StudyContext &context() const { return context_; }
    const ResultSet &rows() const { return rows_; }
    bool succeeded() const { return succeeded_; }
    QString languageSuffix() const { return languageSuffixOf(signedIn_.trajectory.nameotdelenie_ru); }

private:
    SignedInStudent signedIn_;
    StudyContext context_;
    bool controlDates_ = true;
    ResultSet rows_;
    bool succeeded_ = false;
};
