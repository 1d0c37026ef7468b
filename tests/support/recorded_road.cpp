// The stand-in's script is JSON built inline: plain literals read far better here.
#undef QT_NO_CAST_FROM_ASCII

#include "recorded_road.h"

#include "app/startup.h"
#include "app/test_tab.h"
#include "data/credentials_file.h"
#include "data/sql_text.h"
#include "data/sqlite_database.h"
#include "exam/exam_engine.h"
#include "ui/grid_view.h"

#include <QApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QPushButton>
#include <QTest>

#include <algorithm>

SignInAnswer roadStudent()
{
    return {QStringLiteral("1234567"), QStringLiteral("Иванов")};
}

QString takeWholeRoad(ClientFixture &client, int questions, int readMs, const std::function<void(RoadMark)> &reached)
{
    const auto mark = [&](RoadMark m) {
        if (reached)
            reached(m);
    };
    const auto shown = [&] { return client.recorded.shown.join(u'|'); };
    MainWindow &w = client.window;
    client.signIn(roadStudent());
    if (!client.engine().signedIn())
        return QStringLiteral("the student was not signed in: ") + shown();
    mark(RoadMark::SignedIn);
    client.startDiscipline(0);
    if (!w.engine().testRunning() || client.test().count() != questions)
        return QStringLiteral("the test did not start: ") + shown();
    mark(RoadMark::Started);
    GridView *grid = view::find<GridView>(w, "questionGrid");
    for (int r = 0; r < questions; ++r) {
        grid->setCurrentIndex(grid->model()->index(r, QuestionListModel::AnswerColumn));
        QTest::qWait(readMs); // reading: the neighbours are made ready meanwhile
    }
    // Every document is fetched before the save, so that a road's statements are always the same.
    const auto allHere = [&] {
        const TestRun &test = client.test();
        for (int r = 0; r < test.count(); ++r)
            if (!test.at(r).hasDocument())
                return false;
        return true;
    };
    if (!QTest::qWaitFor(allHere, 180000))
        return QStringLiteral("the question documents did not all come");
    mark(RoadMark::Viewed);
    const qsizetype before = client.recorded.shown.size();
    client.recorded.answers.push_back(true); // "Завершить тест?"
    view::find<QPushButton>(w, "finishButton")->click();
    if (!client.settle(60000) || w.engine().testRunning() || w.engine().saving())
        return QStringLiteral("the save did not end: ") + shown();
    const QStringList after = client.recorded.shown.mid(before);
    if (after.filter(QStringLiteral("Результат сохранён.")).isEmpty())
        return QStringLiteral("the result was not stored: ") + shown();
    mark(RoadMark::Saved);
    return {};
}

// Takes the road once against the embedded database. failure must not be null; when it comes back
// non-empty the calls are empty, so that half a road is not made into a script.
std::vector<RecordedCall> recordWholeRoad(FixtureDb &f, int questions, QString *failure)
{
    std::vector<RecordedCall> calls;
    {
        // The inner block destroys the client before calls is cleared or returned, since its
        // databases hold a reference to that vector.
        ClientFixture learning(f.folder(), buildFileVersion(), false, recordingFactory(f, calls));
        learning.window.show();
        *failure = takeWholeRoad(learning, questions, 0);
    }
    if (!failure->isEmpty())
        calls.clear();
    return calls;
}

StandInClient::StandInClient(const QJsonObject &script, ServerDeadlines deadlines) : server(script)
{
    if (server.port() == 0 || !folder.isValid() ||
        !writeCredentialsFile(folder.filePath(QStringLiteral("Student.cert")), standInCredentials(server.port())))
        return;
    client =
        std::make_unique<ClientFixture>(folder.path() + u'/', buildFileVersion(), false, freeTdsFactory(deadlines));
}

QList<QJsonObject> StandInClient::inserts() const
{
    const QString insert = wireText(Statement::InsertResult);
    QList<QJsonObject> calls = server.log("rpc");
    // The log holds every rpc call, so those whose text is not exactly the insert's are dropped;
    // the rest keep their order.
    calls.removeIf([&](const QJsonObject &call) { return call.value("statement").toString() != insert; });
    return calls;
}

QList<int> StandInClient::storedAnswers() const
{
    QList<int> answers;
    for (const QJsonObject &entry : server.log("stored"))
        answers << entry.value("stored").toInt();
    return answers;
}
