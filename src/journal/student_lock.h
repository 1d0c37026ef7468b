#pragma once
// One client of a workstation user a student: held from sign-in until the student leaves, so
// that a second window cannot run a second test of the same student beside the first. A client
// that was killed leaves a lock that the next one takes over.

#include "records/outcome.h"

#include <QLockFile>
#include <QString>

#include <memory>

class StudentLock
{
public:
    // folder: the journal's folder.
    explicit StudentLock(const QString &folder);
    ~StudentLock();

    // False when another running client holds this student. A folder where no lock can be
    // made keeps nobody out: the journal reports that folder itself.
    bool take(const QString &uid_stud);
    void release();
    QString student() const { return student_; }

private:
    QString folder_;
    QString student_;
    std::unique_ptr<QLockFile> lock_;
};

// What the student is told when take() refuses them.
inline const Outcome kStudentBusyMessage{OutcomeCode::JournalStudentBusy};

// Whether some running client of this workstation user has a student signed in.
bool anyStudentHeld(const QString &folder);
