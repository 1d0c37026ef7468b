// The room at 2,000 seats: each seat's state changes every 2 s through the real SeatPublisher
// (the seats in a child process, sharing a few network threads), and the board's model takes
// them in; the delay from publish to the model against a bare libmosquitto subscriber in the
// same run, and the board's memory. Prints one JSON object.

#include "room_broker.h"

#include "board_model.h"
#include "room_board.h"

#include "room/seat_publisher.h"

#include <mosquitto.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <mutex>
#include <vector>

#include <sys/resource.h>
#include <time.h>

namespace {

constexpr int kSeats = 2000;
constexpr int kPeriodMs = 2000;
constexpr int kMeasureMs = 14000;
constexpr int kLoops = 8;

qint64 nowNs()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void moreFiles()
{
    rlimit r{};
    ::getrlimit(RLIMIT_NOFILE, &r);
    r.rlim_cur = std::min<rlim_t>(r.rlim_max, 16384);
    ::setrlimit(RLIMIT_NOFILE, &r);
}

QString seatName(int i)
{
    return QStringLiteral("s%1").arg(i, 4, 10, QLatin1Char('0'));
}

// The send time a state carries in its test id: "p<monotonic ns>".
qint64 sentAt(const QByteArray &payload)
{
    const int at = payload.indexOf("\"test\":\"p");
    if (at < 0)
        return -1;
    const int from = at + 9;
    return payload.mid(from, payload.indexOf('"', from) - from).toLongLong();
}

long rssKib()
{
    QFile f(QStringLiteral("/proc/self/status"));
    f.open(QIODevice::ReadOnly);
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

struct Delays
{
    std::mutex mutex;
    std::vector<double> ms;
    qint64 from = 0; // only states sent after this count
    void take(const QByteArray &payload)
    {
        const qint64 sent = sentAt(payload);
        if (sent < from)
            return;
        const double d = double(nowNs() - sent) / 1e6;
        std::lock_guard lock(mutex);
        ms.push_back(d);
    }
    std::pair<double, double> medianP99()
    {
        std::lock_guard lock(mutex);
        if (ms.empty())
            return {-1, -1};
        std::sort(ms.begin(), ms.end());
        return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
    }
};

// The seats: argv port, CA file, folder of password files.
int runSeats(const QStringList &args)
{
    moreFiles();
    std::vector<std::shared_ptr<MqttLoop>> loops;
    for (int i = 0; i < kLoops; ++i)
        loops.push_back(std::make_shared<MqttLoop>());
    std::vector<std::unique_ptr<SeatPublisher>> seats;
    for (int i = 0; i < kSeats; ++i) {
        RoomSettings s;
        s.brokerHost = QStringLiteral("127.0.0.1");
        s.brokerPort = args.value(0).toInt();
        s.caFile = args.value(1);
        s.college = QStringLiteral("c1");
        s.room = QStringLiteral("r101");
        s.seat = seatName(i);
        s.account = QStringLiteral("c1/r101/") + s.seat;
        s.passwordFile = args.value(2) + QStringLiteral("/password-c1_r101_") + s.seat;
        auto made = SeatPublisher::create(s, loops[size_t(i % kLoops)]);
        if (!made) {
            qWarning("seat %d: %s", i, qPrintable(describe(made.failure())));
            return 1;
        }
        seats.push_back(std::move(*made));
    }
    int next = 0;
    int answered = 0;
    QTimer tick;
    // Every 10 ms a hundredth of the seats: each changes every 2 s.
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        for (int k = 0; k < kSeats / (kPeriodMs / 10); ++k) {
            SeatState st;
            st.phase = SeatPhase::InTest;
            st.iks = QString::number(100000 + next);
            st.studentName = QStringLiteral("Студент");
            st.total = 25;
            st.answered = answered % 26;
            st.test = QStringLiteral("p%1").arg(nowNs());
            seats[size_t(next)]->publish(st);
            if (++next == kSeats) {
                next = 0;
                ++answered;
            }
        }
    });
    tick.start(10);
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == u"seats")
        return runSeats(args.mid(2));
    moreFiles();
    std::map<QString, QByteArray> accounts{{QStringLiteral("board-c1-r101"), "board"}};
    for (int i = 0; i < kSeats; ++i)
        accounts.emplace(QStringLiteral("c1/r101/") + seatName(i), "seat" + QByteArray::number(i));
    RoomBroker broker(accounts);
    if (!broker.ready()) {
        qWarning("%s", qPrintable(broker.failure()));
        return 1;
    }
    for (int i = 0; i < kSeats; ++i)
        broker.passwordFileOf(QStringLiteral("c1/r101/") + seatName(i));

    Delays board, bare;
    // The bare subscriber: libmosquitto's own thread, the same login and topics.
    mosquitto_lib_init();
    mosquitto *m = mosquitto_new("probe-bare", true, &bare);
    mosquitto_username_pw_set(m, "board-c1-r101", "board");
    mosquitto_tls_set(m, broker.caFile().toLocal8Bit().constData(), nullptr, nullptr, nullptr, nullptr);
    mosquitto_message_callback_set(m, [](mosquitto *, void *d, const mosquitto_message *msg) {
        static_cast<Delays *>(d)->take(QByteArray(static_cast<const char *>(msg->payload), msg->payloadlen));
    });
    mosquitto_connect_callback_set(m, [](mosquitto *mm, void *, int rc) {
        if (rc == 0)
            mosquitto_subscribe(mm, nullptr, "quizorium/c1/r101/+/state", 1);
    });
    mosquitto_connect(m, "127.0.0.1", broker.port(), 30);
    mosquitto_loop_start(m);

    const long before = rssKib();
    BoardModel model;
    auto made = RoomBoard::create(broker.settingsOf(QStringLiteral("board-c1-r101")), &model);
    if (!made)
        return 1;
    QObject::connect(made->get(), &RoomBoard::taken, made->get(),
                     [&](const QByteArray &, const QByteArray &payload) { board.take(payload); });

    QProcess seats;
    seats.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    seats.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("seats"), QString::number(broker.port()), broker.caFile(), broker.folder()});
    // The measure starts once every seat is on the board (or after 15 s of connecting).
    QTimer warm;
    QElapsedTimer since;
    since.start();
    QObject::connect(&warm, &QTimer::timeout, &app, [&] {
        if (model.rowCount() < kSeats && since.elapsed() < 15000)
            return;
        warm.stop();
        board.from = bare.from = nowNs() + qint64(kPeriodMs) * 1000000;
        QTimer::singleShot(kPeriodMs + kMeasureMs, &app, [&] { app.quit(); });
    });
    warm.start(100);
    app.exec();
    const long after = rssKib();
    const int rows = model.rowCount();
    seats.kill();
    seats.waitForFinished(5000);
    mosquitto_disconnect(m);
    mosquitto_loop_stop(m, true);
    mosquitto_destroy(m);
    const auto [boardMedian, boardP99] = board.medianP99();
    const auto [bareMedian, bareP99] = bare.medianP99();
    std::printf("{\"seats\": %d, \"rows\": %d, \"board_median_ms\": %.2f, \"board_p99_ms\": %.2f, "
                "\"bare_median_ms\": %.2f, \"bare_p99_ms\": %.2f, \"board_states\": %zu, \"bare_states\": %zu, "
                "\"board_kib\": %ld}\n",
                kSeats, rows, boardMedian, boardP99, bareMedian, bareP99, board.ms.size(), bare.ms.size(),
                after - before);
    return 0;
}
