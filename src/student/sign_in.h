#pragma once
// The three checks of the sign-in and the copy of the student and trajectory that follows.
// The four result sets stay held between the check and the accept, as the dialog reads
// their current rows when the student presses "Продолжить".

#include "records/records.h"
#include "data/connection.h"
#include "records/result.h"

#include <optional>
#include <utility>
#include <vector>

// The twelve speciality rows and the course row of the sign-in card.
const QStringList &specialityRowNames();
inline const QString kCourseRow = QStringLiteral("course");

// Keys the IKS row accepts: digits, Backspace, carriage return, "%" and "'".
bool iksKeyAccepted(QChar key);

class SignInCheck
{
public:
    // Copies go between the window and the database worker: the check runs on the worker, its
    // rows come back with it.

    struct Report
    {
        std::optional<Failure> message;                   // to show
        bool focusIks = false;                            // put the focus on the IKS row
        std::vector<std::pair<QString, QString>> rows;    // card rows to write, in order
        std::optional<Outcome> specialityNotice;          // then written into every speciality row
        std::optional<Outcome> courseNotice;              // then written into the course row
        std::optional<bool> specialityError, courseError; // row styles to set
        bool enableContinue = false;                      // never disables
    };

    // "Войти". A statement that fails gives only the message, with the driver's line.
    Report check(MainConnection &connection, const QString &typedIks, const QString &typedSurname);
    // "Продолжить": the student and trajectory the last check found, when it passed all three
    // steps for the student the card shows; then the dialog closes.
    std::optional<SignedInStudent> accept(const QString &iks) const;
    // The last "Войти" passed all three steps.
    bool passed() const { return passed_; }
    // "Отмена".
    void cancel();
    // The dialog closes: the result sets are let go.
    void close();

private:
    // rows from the statement; false, the driver's line kept, when it fails.
    bool fetch(MainConnection &connection, ResultSet &rows, Statement statement, const Params &params);

    Failure lastFailure_;
    ResultSet student_, trajectory_, course_, semesterCourse_;
    bool passed_ = false; // the last check passed all three steps
};
