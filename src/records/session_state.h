#pragma once
// The process-wide variables, records and in-memory tables of one running client. One instance
// is made in main() and passed by reference; tests build their own.

#include "records.h"

#include <QString>

#include <vector>

struct SessionState
{
    QString caption; // window caption with version; caption of every message
    QString programFolder;     // program folder, with a trailing separator
    QString tempFolder;    // programFolder + "Temp/"
    QString journalFolder; // the answer journal's, in the account's own data folder
    FileVersion fileVersion;
    Credentials credentials;
    AttestationRecord attestation;
    SemesterRecord semester;

    // Work-process settings; zeroed right before every load.
    bool countByPoints = false;
    bool countByQuestions = false;
    qint32 secondsPerQuestion = 0; // seconds per question; 0 means no time limit
    bool checkControlDate = false;

    StudentRecord student;
    TrajectoryRecord trajectory;
    ConnectionError lastError;

    bool isSignedIn() const { return !student.uid_stud.isEmpty(); }
    void clearWorkProcessSettings()
    {
        countByPoints = countByQuestions = checkControlDate = false;
        secondsPerQuestion = 0;
    }
};
