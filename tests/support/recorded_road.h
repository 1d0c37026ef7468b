#pragma once
// One student's road to SQL Server without one: the road is taken first on the embedded
// database with every statement and its answer kept, then the TDS stand-in is scripted to give
// the same answers, and a main window reaches it through unixODBC and FreeTDS.

#include "client_fixture.h"
#include "recorded_calls.h"
#include "fixture_db.h"
#include "standin.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// The student of fillMiniInstitution, as the sign-in dialog takes them.
SignInAnswer roadStudent();

// The road's milestones, for a caller that counts what the server saw up to each.
enum class RoadMark { SignedIn, Started, Viewed, Saved };

// Sign-in, the first discipline started, each question viewed for readMs, every document here,
// and the save stored. Empty on success, else what broke. The window must be shown.
QString takeWholeRoad(ClientFixture &client, int questions, int readMs,
                      const std::function<void(RoadMark)> &reached = {});

// The road taken once on the embedded database of f; empty, with failure set, when it broke.
std::vector<RecordedCall> recordWholeRoad(FixtureDb &f, int questions, QString *failure);

// A program folder whose Student.cert names a stand-in scripted with script, and a main window
// on it whose every connection goes through FreeTDS and waits as deadlines say.
class StandInClient
{
public:
    StandInClient(const QJsonObject &script, ServerDeadlines deadlines);
    ~StandInClient() { client.reset(); } // before the folder its files are in
    bool ready() const { return client != nullptr; }

    // The result inserts the server received, as it logged them, and what it answered to each:
    // 1 stored, 0 already stored.
    QList<QJsonObject> inserts() const;
    QList<int> storedAnswers() const;

    StandIn server;
    QTemporaryDir folder;
    std::unique_ptr<ClientFixture> client; // null when the stand-in did not start
};
