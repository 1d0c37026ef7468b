// Seats and a board through a real Mosquitto with the project's configuration: TLS, passwords,
// the ACL. What the board shows is what the broker let through.

#include "room_broker.h"

#include "board_model.h"
#include "room_board.h"

#include "room/seat_commands.h"
#include "room/seat_publisher.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kSeat5 = QStringLiteral("c1/r101/05");
const QString kSeat6 = QStringLiteral("c1/r101/06");
const QString kBoard = QStringLiteral("board-c1-r101");

SeatState stateOf(const QString &iks, int answered)
{
    SeatState s;
    s.phase = SeatPhase::InTest;
    s.studentName = QStringLiteral("Студент ") + iks;
    s.iks = iks;
    s.discipline = QStringLiteral("Математика");
    s.test = QStringLiteral("t-") + iks;
    s.answered = answered;
    s.total = 25;
    s.leftS = 1200;
    return s;
}

SeatId seat(const char *name)
{
    return {QStringLiteral("c1"), QStringLiteral("r101"), QString::fromLatin1(name)};
}

// The column of the seat's row as the tool prints it.
QString shown(const BoardModel &model, const SeatId &id, int column)
{
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.seatAt(r) == id)
            return model.data(model.index(r, column), BoardModel::MachineRole).toString();
    return QStringLiteral("(no row)");
}

std::unique_ptr<SeatPublisher> publisher(RoomBroker &broker, const QString &account, const char *seatName)
{
    auto made = SeatPublisher::create(broker.settingsOf(account, QString::fromLatin1(seatName)));
    return made ? std::move(*made) : nullptr;
}

} // namespace

class TestRoomBroker : public QObject
{
    Q_OBJECT

    std::unique_ptr<RoomBroker> broker;

    std::unique_ptr<RoomBoard> board(BoardModel &model)
    {
        auto made = RoomBoard::create(broker->settingsOf(kBoard), &model);
        return made ? std::move(*made) : nullptr;
    }

private Q_SLOTS:
    void init()
    {
        broker = std::make_unique<RoomBroker>(std::map<QString, QByteArray>{
            {kSeat5, "seat-five-secret"}, {kSeat6, "seat-six-secret"}, {kBoard, "board-secret"}});
        QVERIFY2(broker->ready(), qPrintable(broker->failure()));
    }
    void cleanup() { broker.reset(); }

    void twoSeatsOnTheBoard()
    {
        BoardModel model;
        auto b = board(model);
        auto five = publisher(*broker, kSeat5, "05");
        auto six = publisher(*broker, kSeat6, "06");
        QVERIFY(b && five && six);
        five->publish(stateOf(QStringLiteral("111"), 3));
        six->publish(stateOf(QStringLiteral("222"), 7));
        QTRY_COMPARE(shown(model, seat("05"), BoardModel::Answered), QStringLiteral("3"));
        QTRY_COMPARE(shown(model, seat("06"), BoardModel::Answered), QStringLiteral("7"));
        QCOMPARE(shown(model, seat("06"), BoardModel::Iks), QStringLiteral("222"));
        QCOMPARE(model.counts().at(SeatPhase::InTest), 2);
        // The same student at both seats is flagged, and goes first.
        six->publish(stateOf(QStringLiteral("111"), 8));
        QTRY_COMPARE(shown(model, seat("06"), BoardModel::Problems), QStringLiteral("iks_on_two_seats"));
        QCOMPARE(shown(model, seat("05"), BoardModel::Problems), QStringLiteral("iks_on_two_seats"));
        // A seat that leaves says so (its last words), and goes to the top.
        six->publish(stateOf(QStringLiteral("222"), 8));
        QTRY_COMPARE(shown(model, seat("05"), BoardModel::Problems), QString());
        five.reset();
        QTRY_COMPARE(shown(model, seat("05"), BoardModel::State), QStringLiteral("gone"));
        QCOMPARE(model.seatAt(0), seat("05"));
    }

    void anExtraTimeRoundTrip()
    {
        BoardModel model;
        auto b = board(model);
        auto five = publisher(*broker, kSeat5, "05");
        QVERIFY(b && five);
        SeatCommands commands(
            {[](const QString &test, const QString &iks) { return test == u"t-111" && iks == u"111"; }, {}});
        connect(five.get(), &SeatPublisher::commandArrived, &commands, &SeatCommands::take);
        connect(&commands, &SeatCommands::answered, five.get(), &SeatPublisher::answer);
        QSignalSpy wanted(&commands, &SeatCommands::extraTimeWanted);
        five->publish(stateOf(QStringLiteral("111"), 3));
        QTRY_COMPARE(shown(model, seat("05"), BoardModel::Iks), QStringLiteral("111"));
        QTRY_VERIFY(five->connected() && b->connected());
        RoomCommand c;
        c.kind = RoomCommand::Kind::ExtraTime;
        c.test = QStringLiteral("t-111");
        c.iks = QStringLiteral("111");
        c.minutes = 20;
        c.cause = QStringLiteral("сбой");
        b->send(seat("05"), c);
        QTRY_COMPARE(wanted.size(), 1);
        QCOMPARE(wanted.front().at(0).toInt(), 20);
        QCOMPARE(wanted.front().at(1).toString(), QStringLiteral("сбой"));
        QTRY_COMPARE(int(model.commandOf(seat("05"))->status), int(BoardModel::CommandMark::Status::Done));
        QCOMPARE(model.commandOf(seat("05"))->words, QStringLiteral("Добавлено 20 мин (сбой)."));
        // One for a test the seat does not run is refused, and the board says why.
        c.test = QStringLiteral("t-000");
        b->send(seat("05"), c);
        QTRY_COMPARE(int(model.commandOf(seat("05"))->status), int(BoardModel::CommandMark::Status::Refused));
        QCOMPARE(model.commandOf(seat("05"))->words,
                 QStringLiteral("На этом месте нет теста t-000 студента с ИКС 111."));
        QCOMPARE(wanted.size(), 1);
    }

    // Seat 06's login publishing on seat 05's topic: the broker drops it.
    void aSeatCannotWriteAnothersState()
    {
        BoardModel model;
        auto b = board(model);
        RoomSettings forged = broker->settingsOf(kSeat6, QStringLiteral("05"));
        auto liar = SeatPublisher::create(forged);
        auto six = publisher(*broker, kSeat6, "06");
        QVERIFY(b && liar && six);
        (*liar)->publish(stateOf(QStringLiteral("666"), 1));
        six->publish(stateOf(QStringLiteral("222"), 2));
        QTRY_COMPARE(shown(model, seat("06"), BoardModel::Iks), QStringLiteral("222"));
        QTRY_VERIFY((*liar)->connected());
        QTest::qWait(500);
        QCOMPARE(shown(model, seat("05"), BoardModel::Iks), QStringLiteral("(no row)"));
        QCOMPARE(model.rowCount(), 1);
    }

    void anonymousAndWrongPasswordsAreRefused_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QByteArray>("password");
        QTest::newRow("anonymous") << QString() << QByteArray("x");
        QTest::newRow("wrong password") << kBoard << QByteArray("guess");
    }
    void anonymousAndWrongPasswordsAreRefused()
    {
        QFETCH(QString, account);
        QFETCH(QByteArray, password);
        RoomSettings s = broker->settingsOf(kBoard);
        s.account = account;
        QFile f(s.passwordFile);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(password);
        f.close();
        BoardModel model;
        auto b = RoomBoard::create(s, &model);
        QVERIFY(b);
        QSignalSpy link(b->get(), &RoomBoard::connectionChanged);
        auto five = publisher(*broker, kSeat5, "05");
        five->publish(stateOf(QStringLiteral("111"), 3));
        QTRY_VERIFY(!link.isEmpty());
        QCOMPARE(link.front().at(0).toBool(), false);
        QCOMPARE(link.front().at(1).value<Outcome>().code, OutcomeCode::RoomBrokerRefused);
        QTest::qWait(300);
        QCOMPARE(model.rowCount(), 0);
    }

    // The broker stops and comes back: the exam goes on, nothing waits, the newest state and
    // every event arrive.
    void theBrokerGoesAndComesBack()
    {
        BoardModel model;
        auto b = board(model);
        auto five = publisher(*broker, kSeat5, "05");
        QVERIFY(b && five);
        five->publish(stateOf(QStringLiteral("111"), 1));
        QTRY_COMPARE(shown(model, seat("05"), BoardModel::Answered), QStringLiteral("1"));
        broker->stop();
        QTRY_VERIFY(!five->connected());
        QElapsedTimer took;
        took.start();
        for (int answered = 2; answered <= 9; ++answered) {
            five->publish(stateOf(QStringLiteral("111"), answered));
            five->tell({SeatEvent::Kind::ExtraTime,
                        QDateTime::currentDateTimeUtc(),
                        QStringLiteral("111"),
                        {},
                        {},
                        answered,
                        QStringLiteral("сбой"),
                        std::nullopt});
        }
        QVERIFY2(took.elapsed() < 50, "publishing waited for the broker");
        QVERIFY(broker->start());
        QTRY_VERIFY_WITH_TIMEOUT(five->connected(), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(shown(model, seat("05"), BoardModel::Answered), QStringLiteral("9"), 15000);
        QCOMPARE(five->droppedEvents(), 0);
    }

    void aPasswordFileOthersCanReadIsRefused()
    {
        RoomSettings s = broker->settingsOf(kSeat5, QStringLiteral("05"));
        QVERIFY(QFile::setPermissions(s.passwordFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const auto made = SeatPublisher::create(s);
        QVERIFY(!made);
        QCOMPARE(describe(made.failure()),
                 QStringLiteral("Файл пароля брокера %1 могут читать другие (права 0640): пароль не используется. "
                                "Выполните chmod 600 %1.")
                     .arg(s.passwordFile));
    }
};

QTEST_GUILESS_MAIN(TestRoomBroker)
#include "tst_room_broker.moc"
