#pragma once
// A student's way to a test without the windows: signed in by personal number, the list of
// today read, the discipline's row found and started, each step the client's own. The
// operator's tool and the demo builder start tests this way.

#include "test_start.h"

class StudentStart
{
public:
    explicit StudentStart(MainConnection &connection);

    // The attestation and the work settings, read again as before each list.
    Status reloadContext();
    const SignedInStudent &signedIn() const { return signedIn_; }
    const StudyContext &context() const { return context_; }
    // Signs the student in (the surname is read from the database) and finds the discipline in
    // the student's list for today. Returns the reason the student could not start it (the
    // list's own status text when there is one) as a failure; start() may follow a success.
    // controlDates false: the list as on the control day, for results made up beforehand.
    Status find(const QString &iks, const QString &uidDis, bool controlDates = true);
    // The found discipline's draw, as "Запустить..." makes it.
    Result<StartResult> start(QRandomGenerator &random);

    bool found() const { return row_ >= 0; }

private:
    MainConnection &connection_;
    SignedInStudent signedIn_;
    StudyContext context_;
    ResultSet rows_;
    int row_ = -1;
};
