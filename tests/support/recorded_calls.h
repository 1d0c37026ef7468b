#pragma once
// Statements run on the embedded database kept with their answers, and the TDS stand-in scripted
// to give the same answers: a road to SQL Server without one, for tests with or without windows.

#include "fixture_db.h"

#include <QJsonObject>

#include <vector>

struct RecordedCall
{
    Statement statement;
    Params params;
    ResultSet result;
};

// The embedded database of f; every statement run on it is appended to calls with its answer.
DatabaseFactory recordingFactory(const FixtureDb &f, std::vector<RecordedCall> &calls);

// A statement as the driver sends it: its parameters as @P1, @P2... in order.
QString wireText(Statement statement);
// The catalogue's name of the statement a "rpc" or "batch" entry of the stand-in's log carries;
// "other" for a text the catalogue does not have.
QString statementNameOf(const QJsonObject &entry);

// The stand-in's script: each statement answered as recorded, told apart by its text parameters
// where the same statement had different answers. The result's insert stores once: a repeat is
// answered "already stored", as the server's own check would.
QJsonObject standInScript(const std::vector<RecordedCall> &calls);
