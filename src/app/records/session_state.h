#pragma once
// The process-wide variables, records and in-memory tables of one running client. One instance
// is made in main() and passed by reference; tests build their own.

#include "records.h"
#include "temp_tables.h"

#include <QString>

#include <vector>

struct SessionState
{
    QString cMainCaption; // window caption with version; caption of every message
    QString cExePath;     // program folder, with a trailing separator
    QString cTempPath;    // cExePath + "Temp/"
    TFileVersion oFileVersion;
    TMSSQLCert oMSSQLCert;
    TCurrentTypeAtest oCurrentTypeAtest;
    TCurrentSemestr oCurrentSemestr;

    // Work-process settings; zeroed right before every load.
    bool lCountOnBall = false;
    bool lCountOnVop = false;
    qint32 nTimerVop = 0; // seconds per question; 0 means no time limit
    bool lCheckControlDate = false;

    TStudentData oStudentData;
    TTrajData oTrajData;
    TDisData oDisData;
    TErrorConnect oCheckSQL;

    std::vector<TLocalSQL> oLocalSQL; // kept for completeness; nothing fills it
    std::vector<TLinkPDFImage> oLinkPDFImage; // link areas of the page shown, in annotation order

    TVT_TempTest oVT_TempTest;
    TVT_TempDetailVib oVT_TempDetailVib;
    TVT_TempRandomPredmet oVT_TempRandomPredmet;
    TVT_TempRandomTema oVT_TempRandomTema;

    bool isSignedIn() const { return !oStudentData.uid_stud.isEmpty(); }
    void clearWorkProcessSettings()
    {
        lCountOnBall = lCountOnVop = lCheckControlDate = false;
        nTimerVop = 0;
    }
};
