#pragma once
// The list of the trajectory's disciplines with their eligibility today, as the chooser shows it.

#include "records/records.h"
#include "records/result.h"
#include "data/connection.h"

#include <functional>

class DisciplineChooser
{
public:
    // reloadContext reloads the current attestation type and the work-process settings, and
    // answers whether the list keeps to the control dates.
    DisciplineChooser(const SignedInStudent &signedIn, MainConnection &connection,
                      std::function<Result<bool>()> reloadContext);

    // Runs the eligibility batch; fails with the message to show when the list is not there.
    Status load();
    const ResultSet &rows() const { return rows_; }
    bool succeeded() const { return succeeded_; }
    // "_ru", "_kz", "_eng" by the trajectory's department, or empty when its name is shorter
    // than two characters or begins with another letter.
    QString languageSuffix() const;

private:
    const SignedInStudent &signedIn_;
    MainConnection &connection_;
    std::function<Result<bool>()> reloadContext_;
    ResultSet rows_;
    bool succeeded_ = false;
};
