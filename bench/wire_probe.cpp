// One student's whole road over the wire to SQL Server: connect, sign in, the chooser, the
// start, 30 question views (each read for a moment, as a student does) and the save, through
// unixODBC and FreeTDS against the TDS stand-in answering as the embedded database did. Prints,
// as JSON, what the stand-in counted at no delay (logins, and those up to the start and over the
// question views; round trips; bytes each way; the statements sent), and the longest the
// window went without answering over the whole road at each delay of a round trip: as the wall
// clock tells it, and less the time a busy machine kept the window's thread from a processor.

// The JSON printed is built inline: plain literals read far better here.
#undef QT_NO_CAST_FROM_ASCII

#include "demo_bank.h"
#include "event_loop_probe.h"
#include "recorded_road.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kQuestions = 30;
constexpr int kReadMs = 150;

struct Road
{
    QString failure;
    qint64 longestGapMs = 0, longestOwnGapMs = 0;
    QJsonObject counts; // at no delay only
};

Road takeRoad(const QJsonObject &script, int delayMs, bool count)
{
    Road road;
    StandInClient wire(script, ServerDeadlines{});
    if (!wire.ready()) {
        road.failure = QStringLiteral("the TDS stand-in did not start");
        return road;
    }
    wire.server.setDelay(delayMs);
    const auto logins = [&] { return wire.server.log("login").size(); };
    qsizetype loginsToStart = 0, loginsBeforeViews = 0, loginsOverViews = 0;
    MainWindow &w = wire.client->window;
    w.resize(1200, 900);
    w.show();
    QApplication::processEvents();
    EventLoopProbe probe;
    probe.start();
    road.failure = takeWholeRoad(*wire.client, kQuestions, kReadMs, [&](RoadMark mark) {
        if (mark == RoadMark::Started)
            loginsToStart = loginsBeforeViews = logins();
        else if (mark == RoadMark::Viewed)
            loginsOverViews = logins() - loginsBeforeViews;
    });
    probe.stop();
    road.longestGapMs = probe.longestGapMs();
    road.longestOwnGapMs = probe.longestOwnGapMs();
    wire.client.reset();
    if (!road.failure.isEmpty() || !count)
        return road;
    // A connection's traffic is logged when it closes.
    if (!QTest::qWaitFor([&] { return wire.server.log("traffic").size() >= logins(); }, 5000)) {
        road.failure = QStringLiteral("the connections' traffic was not logged");
        return road;
    }

    qint64 roundTrips = 0, bytesIn = 0, bytesOut = 0;
    QMap<QString, int> statements;
    for (const QJsonObject &entry : wire.server.log({})) {
        const QString kind = entry.value("kind").toString();
        if (kind == u"standin-error") {
            road.failure = QStringLiteral("the stand-in did not understand a request: ") +
                           QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact));
            return road;
        }
        if (kind == u"traffic") {
            roundTrips += entry.value("round_trips").toInteger();
            bytesIn += entry.value("bytes_in").toInteger();
            bytesOut += entry.value("bytes_out").toInteger();
        } else if (kind == u"rpc" || kind == u"batch") {
            ++statements[statementNameOf(entry)];
        }
    }
    QJsonObject byName;
    for (auto it = statements.cbegin(); it != statements.cend(); ++it)
        byName.insert(it.key(), it.value());
    road.counts = {{"views", kQuestions},
                   {"logins", logins()},
                   {"logins_to_start", loginsToStart},
                   {"logins_over_views", loginsOverViews},
                   {"round_trips", roundTrips},
                   {"bytes_to_server", bytesIn},
                   {"bytes_from_server", bytesOut},
                   {"statements", byName}};
    return road;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FixtureDb f;
    addTodaysDemoBank(f, kQuestions);
    addOneGradeScale(f);
    QString failure;
    const std::vector<RecordedCall> calls = recordWholeRoad(f, kQuestions, &failure);
    if (calls.empty()) {
        std::fprintf(stderr, "the road on the embedded database broke: %s\n", qPrintable(failure));
        return 1;
    }
    const QJsonObject script = standInScript(calls);

    QJsonObject out;
    QJsonObject gaps, ownGaps;
    for (const int delayMs : {0, 200, 1000}) {
        const Road road = takeRoad(script, delayMs, delayMs == 0);
        if (!road.failure.isEmpty()) {
            std::fprintf(stderr, "the road at %d ms a round trip broke: %s\n", delayMs, qPrintable(road.failure));
            return 1;
        }
        if (delayMs == 0)
            out = road.counts;
        gaps.insert(QString::number(delayMs), road.longestGapMs);
        ownGaps.insert(QString::number(delayMs), road.longestOwnGapMs);
    }
    out.insert("longest_gap_ms", gaps);
    out.insert("longest_own_gap_ms", ownGaps);
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}
