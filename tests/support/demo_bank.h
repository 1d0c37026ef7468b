#pragma once
// The mini institution with one bank to be taken today whose questions are the demo's
// Mathematics pages, for the probes and tests that drive the main window through a whole test.

#include "fixture_db.h"

// Adds count questions to a bank drawn in full, writes an embedded-database Student.cert, and
// returns the sum of the question documents' sizes in bytes.
qint64 addTodaysDemoBank(FixtureDb &f, int count);
// The default grading scale: one grade for every percentage, so that any result can be stored.
void addOneGradeScale(FixtureDb &f);
