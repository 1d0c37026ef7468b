// quizorium-tool room: the table of a room's seats as the broker holds them, and a seat's [room]
// section written into the client's settings with the rest of the file kept.

#include "room_broker.h"

#include "config/client_config.h"
#include "room/seat_publisher.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <unistd.h>

namespace {

struct Run
{
    int status = -1;
    QString out, err;
};

Run tool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(QUIZ_TOOL_PATH), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

void write(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
}

} // namespace

class TestRoomTool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showPrintsTheRoom()
    {
        RoomBroker broker({{QStringLiteral("c1/r101/05"), "five"}, {QStringLiteral("board-c1-r101"), "board"}});
        QVERIFY2(broker.ready(), qPrintable(broker.failure()));
        auto seat = SeatPublisher::create(broker.settingsOf(QStringLiteral("c1/r101/05"), QStringLiteral("05")));
        QVERIFY(seat);
        SeatState s;
        s.phase = SeatPhase::InTest;
        s.studentName = QStringLiteral("Иванова Анна");
        s.iks = QStringLiteral("123456");
        s.discipline = QStringLiteral("Математика");
        s.answered = 3;
        s.total = 25;
        s.leftS = 900;
        s.setAside = true;
        (*seat)->publish(s);
        QTRY_VERIFY((*seat)->connected());
        QTest::qWait(200);
        const RoomSettings b = broker.settingsOf(QStringLiteral("board-c1-r101"));
        const QString config = broker.folder() + QStringLiteral("/board.conf");
        write(config, QStringLiteral("[room]\nbroker = 127.0.0.1\nport = %1\nca_file = %2\naccount = board-c1-r101\n"
                                     "password_file = %3\ncollege = c1\nroom = r101\n")
                          .arg(b.brokerPort)
                          .arg(b.caFile, b.passwordFile)
                          .toUtf8());
        const Run run = tool({QStringLiteral("room"), QStringLiteral("show"), QStringLiteral("--config"), config});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("seat\tstudent\tiks\tdiscipline\tstate\tanswered\ttotal\tleft_s\tkept\t"
                                          "last_seen_s\tproblems"));
        QStringList row = lines[1].split(u'\t');
        QCOMPARE(row.size(), 11);
        QVERIFY(row[9].toInt() <= 2);
        row[9] = QStringLiteral("*");
        QCOMPARE(row.join(u'|'), QStringLiteral("05|Иванова Анна|123456|Математика|in_test|3|25|900|0|*|set_aside"));
        // A broker that refuses the board's password fails the command, saying why.
        write(b.passwordFile, "wrong");
        QVERIFY(QFile::setPermissions(b.passwordFile, QFile::ReadOwner | QFile::WriteOwner));
        const Run refused = tool({QStringLiteral("room"), QStringLiteral("show"), QStringLiteral("--config"), config});
        QCOMPARE(refused.status, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("не принял вход")), qPrintable(refused.err));
    }

    void seatWritesTheSectionAndKeepsTheRest()
    {
        QTemporaryDir dir;
        const QString conf = dir.filePath(QStringLiteral("client.conf"));
        const QString ca = dir.filePath(QStringLiteral("ca.pem"));
        write(ca, "-----BEGIN CERTIFICATE-----\n");
        write(conf, "[about]\ncompany = Колледж\n\n[room]\nbroker = old\nseat = 01\n\n[update]\n"
                    "url = https://updates.college.kz/u.inf\n");
        const Run run =
            tool({QStringLiteral("room"), QStringLiteral("seat"), QStringLiteral("--college"), QStringLiteral("c1"),
                  QStringLiteral("--room"), QStringLiteral("r101"), QStringLiteral("--seat"), QStringLiteral("07"),
                  QStringLiteral("--broker"), QStringLiteral("mqtt.college.kz:8884"), QStringLiteral("--ca"), ca,
                  QStringLiteral("--password-file"), QStringLiteral("/var/lib/quizorium-student/room.pw"),
                  QStringLiteral("--config"), conf});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const ClientConfig config = loadClientConfig(conf, ::geteuid());
        QVERIFY(config.problems.empty());
        QVERIFY(config.roomProblems.empty());
        QCOMPARE(config.companyName.value, QStringLiteral("Колледж"));
        QCOMPARE(config.updateUrl.value, QStringLiteral("https://updates.college.kz/u.inf"));
        QVERIFY(config.room);
        QCOMPARE(config.room->account, QStringLiteral("c1/r101/07"));
        QCOMPARE(config.room->brokerHost + u':' + QString::number(config.room->brokerPort),
                 QStringLiteral("mqtt.college.kz:8884"));
        QCOMPARE(config.room->caFile, ca);
        const Run bad =
            tool({QStringLiteral("room"), QStringLiteral("seat"), QStringLiteral("--college"), QStringLiteral("c/1"),
                  QStringLiteral("--room"), QStringLiteral("r"), QStringLiteral("--seat"), QStringLiteral("1"),
                  QStringLiteral("--broker"), QStringLiteral("b"), QStringLiteral("--ca"), ca,
                  QStringLiteral("--password-file"), QStringLiteral("/p"), QStringLiteral("--config"), conf});
        QCOMPARE(bad.status, 2);
    }
};

QTEST_GUILESS_MAIN(TestRoomTool)
#include "tst_room_tool.moc"
