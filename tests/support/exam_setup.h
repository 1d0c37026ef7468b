#pragma once
// Where an engine under test keeps its files (the program folder and, beside it, the journal's),
// and an engine connected to a fixture's embedded database.

#include "fixture_db.h"

#include "exam/exam_engine.h"

#include <QTest>

#include <memory>

inline ClientSetup examSetupIn(const QString &folder)
{
    ClientSetup setup;
    setup.programFolder = folder;
    setup.tempFolder = folder + QStringLiteral("Temp/");
    setup.journalFolder = folder + QStringLiteral("user-data/quizorium-student");
    return setup;
}

// An engine of setup connected to f, the program folder's Student.cert naming it; null when it
// could not connect. A sign-in may follow.
inline std::unique_ptr<ExamEngine> connectedEngine(FixtureDb &f, const ClientSetup &setup)
{
    if (!writeSqliteCredentials(f.folder(), QStringLiteral("fixture.sqlite")).isEmpty())
        return nullptr;
    auto engine = std::make_unique<ExamEngine>(setup, f.factory());
    engine->connectToDatabase();
    if (!QTest::qWaitFor([&] { return engine->state() == ExamState::Connected; }, 30000))
        return nullptr;
    return engine;
}
