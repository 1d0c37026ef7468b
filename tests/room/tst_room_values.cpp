// The seat's state and the board's commands as they cross the broker: JSON both ways, garbage
// refused by type, commands checked before anything is done, and the engine's values made state.

#include "room/room_messages.h"
#include "room/seat_commands.h"
#include "room/seat_state_builder.h"

#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(DecodeRefusal)

namespace {

SeatState fullState()
{
    SeatState s;
    s.seat = {QStringLiteral("c1"), QStringLiteral("r101"), QStringLiteral("05")};
    s.phase = SeatPhase::InTest;
    s.studentName = QStringLiteral("Иванова Анна");
    s.iks = QStringLiteral("123456");
    s.discipline = QStringLiteral("Математика");
    s.test = QStringLiteral("t-1");
    s.answered = 3;
    s.total = 25;
    s.spentS = 600;
    s.leftS = 900;
    s.ticking = true;
    s.kept = 1;
    s.keptSince = QDateTime(QDate(2025, 6, 2), QTime(9, 30), Qt::UTC);
    s.journalAt = QDateTime(QDate(2025, 6, 2), QTime(10, 0, 5), Qt::UTC);
    s.serverUnreachable = true;
    s.resumedAfterS = 120;
    s.setAside = true;
    s.databaseFailure = 102;
    s.driverCode = QStringLiteral("08001");
    s.published = QDateTime(QDate(2025, 6, 2), QTime(10, 0, 7), Qt::UTC);
    return s;
}

QByteArray replaced(QByteArray json, const QByteArray &from, const QByteArray &to)
{
    return json.replace(from, to);
}

} // namespace

class TestRoomValues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stateRoundTrip()
    {
        const SeatState s = fullState();
        const Decoded<SeatState> back = decodeSeatState(encodeSeatState(s));
        QVERIFY(back.value);
        QCOMPARE(*back.value, s);
    }

    void garbageIsRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<DecodeRefusal>("refusal");
        QTest::addColumn<QString>("field");
        const QByteArray good = encodeSeatState(fullState());
        QTest::newRow("not json") << QByteArray("{\"v\":1,") << DecodeRefusal::NotJson << QString();
        QTest::newRow("array") << QByteArray("[1]") << DecodeRefusal::NotJson << QString();
        QTest::newRow("too large") << QByteArray(kSeatStateMaxBytes + 1, ' ') << DecodeRefusal::TooLarge << QString();
        QTest::newRow("version") << replaced(good, "\"v\":1", "\"v\":2") << DecodeRefusal::WrongVersion
                                 << QStringLiteral("v");
        QTest::newRow("no state") << replaced(good, "\"state\":", "\"x\":") << DecodeRefusal::MissingField
                                  << QStringLiteral("state");
        QTest::newRow("unknown state") << replaced(good, "\"in_test\"", "\"asleep\"") << DecodeRefusal::OutOfRange
                                       << QStringLiteral("state");
        QTest::newRow("answered beyond total") << replaced(good, "\"answered\":3", "\"answered\":30")
                                               << DecodeRefusal::OutOfRange << QStringLiteral("answered");
        QTest::newRow("negative left") << replaced(good, "\"left_s\":900", "\"left_s\":-5") << DecodeRefusal::OutOfRange
                                       << QStringLiteral("left_s");
        QTest::newRow("fraction") << replaced(good, "\"spent_s\":600", "\"spent_s\":6.5") << DecodeRefusal::WrongType
                                  << QStringLiteral("spent_s");
        QTest::newRow("name as number") << replaced(good, "\"name\":\"Иванова Анна\"", "\"name\":7")
                                        << DecodeRefusal::WrongType << QStringLiteral("student.name");
        QTest::newRow("long discipline") << replaced(good, "Математика", QByteArray(kSeatTextMax + 1, 'x'))
                                         << DecodeRefusal::TooLong << QStringLiteral("discipline");
        QTest::newRow("seat with a slash") << replaced(good, "\"seat\":\"05\"", "\"seat\":\"0/5\"")
                                           << DecodeRefusal::WrongType << QStringLiteral("seat");
        QTest::newRow("bad time") << replaced(good, "2025-06-02T10:00:07Z", "yesterday") << DecodeRefusal::WrongType
                                  << QStringLiteral("published");
        QTest::newRow("huge number") << replaced(good, "\"total\":25", "\"total\":1e300") << DecodeRefusal::OutOfRange
                                     << QStringLiteral("total");
    }
    void garbageIsRefused()
    {
        QFETCH(QByteArray, json);
        QFETCH(DecodeRefusal, refusal);
        QFETCH(QString, field);
        const Decoded<SeatState> d = decodeSeatState(json);
        QVERIFY(!d.value);
        QCOMPARE(d.refusal, refusal);
        QCOMPARE(d.field, field);
    }

    void commandsRoundTrip()
    {
        RoomCommand c;
        c.kind = RoomCommand::Kind::ExtraTime;
        c.id = QStringLiteral("a1");
        c.test = QStringLiteral("t-1");
        c.iks = QStringLiteral("123456");
        c.minutes = 15;
        c.cause = QStringLiteral("сбой");
        QCOMPARE(*decodeRoomCommand(encodeRoomCommand(c)).value, c);
        const RoomAck ack{QStringLiteral("a1"), true,
                          Outcome(OutcomeCode::RoomExtraTimeGiven, {QStringLiteral("15"), QStringLiteral("сбой")})};
        QCOMPARE(*decodeRoomAck(encodeRoomAck(ack)).value, ack);
    }

    // What the seat answers each command, and what it asks the service to do.
    void commandsAreChecked_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("wanted");
        QTest::newRow("extra time") << QByteArray("{\"v\":1,\"id\":\"1\",\"kind\":\"extra_time\",\"test\":\"t-1\","
                                                  "\"iks\":\"123456\", \"minutes\":15,\"cause\":\"планово\"}")
                                    << true << QStringLiteral("Добавлено 15 мин (планово).")
                                    << QStringLiteral("extra 15 планово");
        QTest::newRow("zero minutes") << QByteArray("{\"v\":1,\"id\":\"2\",\"kind\":\"extra_time\",\"test\":\"t-1\", "
                                                    "\"iks\":\"123456\",\"minutes\":0,\"cause\":\"сбой\"}")
                                      << false << QStringLiteral("Дополнительное время — от 1 до 180 минут, а не 0.")
                                      << QString();
        QTest::newRow("too many minutes")
            << QByteArray("{\"v\":1,\"id\":\"3\",\"kind\":\"extra_time\",\"test\":\"t-1\", "
                          "\"iks\":\"123456\",\"minutes\":181,\"cause\":\"сбой\"}")
            << false << QStringLiteral("Дополнительное время — от 1 до 180 минут, а не 181.") << QString();
        QTest::newRow("cause") << QByteArray("{\"v\":1,\"id\":\"4\",\"kind\":\"extra_time\",\"test\":\"t-1\",\"iks\":"
                                             "\"123456\", \"minutes\":5,\"cause\":\"просто так\"}")
                               << false
                               << QStringLiteral(
                                      "Причина дополнительного времени — «планово» или «сбой», а не «просто так».")
                               << QString();
        QTest::newRow("another test") << QByteArray("{\"v\":1,\"id\":\"5\",\"kind\":\"extra_time\",\"test\":\"t-9\", "
                                                    "\"iks\":\"123456\",\"minutes\":5,\"cause\":\"сбой\"}")
                                      << false << QStringLiteral("На этом месте нет теста t-9 студента с ИКС 123456.")
                                      << QString();
        QTest::newRow("approve") << QByteArray("{\"v\":1,\"id\":\"6\",\"kind\":\"approve_resume\",\"iks\":\"123456\"}")
                                 << true << QStringLiteral("Студенту с ИКС 123456 разрешено продолжить тест.")
                                 << QStringLiteral("resume");
        QTest::newRow("approve nobody") << QByteArray(
                                               "{\"v\":1,\"id\":\"7\",\"kind\":\"approve_resume\",\"iks\":\"999\"}")
                                        << false
                                        << QStringLiteral("Студент с ИКС 999 не ждёт разрешения продолжить тест.")
                                        << QString();
        QTest::newRow("message") << QByteArray(
                                        "{\"v\":1,\"id\":\"8\",\"kind\":\"message\",\"text\":\"Осталось 10 минут\"}")
                                 << true << QStringLiteral("Сообщение показано.")
                                 << QStringLiteral("message Осталось 10 минут");
        QTest::newRow("long message") << QByteArray("{\"v\":1,\"id\":\"9\",\"kind\":\"message\",\"text\":\"" +
                                                    QByteArray(501, 'a') + "\"}")
                                      << false << QStringLiteral("Сообщение длиной 501 знаков длиннее 500.")
                                      << QString();
        QTest::newRow("unknown kind") << QByteArray("{\"v\":1,\"id\":\"10\",\"kind\":\"give_key\"}") << false
                                      << QStringLiteral("Команда не разобрана: kind") << QString();
        QTest::newRow("garbage") << QByteArray("nonsense") << false << QStringLiteral("Команда не разобрана: JSON")
                                 << QString();
    }
    void commandsAreChecked()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, done);
        QFETCH(QString, words);
        QFETCH(QString, wanted);
        SeatCommands commands(
            {[](const QString &test, const QString &iks) { return test == u"t-1" && iks == u"123456"; },
             [](const QString &iks) { return iks == u"123456"; }});
        QStringList asked;
        connect(&commands, &SeatCommands::extraTimeWanted, this,
                [&](int m, const QString &cause) { asked << QStringLiteral("extra %1 %2").arg(m).arg(cause); });
        connect(&commands, &SeatCommands::resumeApproved, this, [&] { asked << QStringLiteral("resume"); });
        connect(&commands, &SeatCommands::messageWanted, this,
                [&](const QString &text) { asked << QStringLiteral("message ") + text; });
        QList<RoomAck> acks;
        connect(&commands, &SeatCommands::answered, this, [&](const RoomAck &a) { acks << a; });
        commands.take(json);
        QCOMPARE(acks.size(), 1);
        QCOMPARE(acks.front().done, done);
        QCOMPARE(describe(acks.front().what), words);
        QCOMPARE(asked, wanted.isEmpty() ? QStringList() : QStringList{wanted});
    }

    // The broker may deliver a command twice: the time is given once.
    void aRepeatedCommandIsNotDoneTwice()
    {
        SeatCommands commands({[](const QString &, const QString &) { return true; }, {}});
        int given = 0;
        connect(&commands, &SeatCommands::extraTimeWanted, this, [&] { ++given; });
        QList<RoomAck> acks;
        connect(&commands, &SeatCommands::answered, this, [&](const RoomAck &a) { acks << a; });
        const QByteArray json(
            "{\"v\":1,\"id\":\"x\",\"kind\":\"extra_time\",\"iks\":\"1\",\"minutes\":5,\"cause\":\"сбой\"}");
        commands.take(json);
        commands.take(json);
        QCOMPARE(given, 1);
        QCOMPARE(acks.size(), 2);
        QCOMPARE(describe(acks.back().what),
                 QStringLiteral("Команда уже выполнялась; повторно не выполнена.\nДобавлено 5 мин (сбой)."));
    }

    void theEnginesValuesMakeTheState()
    {
        SeatStateBuilder b({QStringLiteral("c1"), QStringLiteral("r101"), QStringLiteral("05")});
        QList<SeatEvent> events;
        connect(&b, &SeatStateBuilder::happened, this, [&](const SeatEvent &e) { events << e; });
        b.setState(ExamState::SignedIn);
        b.setStudent(QStringLiteral("Иванова Анна"), QStringLiteral("123456"));
        b.takeOutcome(Outcome(OutcomeCode::ExamResumed, {QStringLiteral("Математика"), QStringLiteral("300")}));
        b.setTest(QStringLiteral("t-1"), QStringLiteral("Математика"), 25, 4);
        b.setState(ExamState::InTest);
        b.setClock({310, 1200, false, true, false, true});
        Outcome lost(OutcomeCode::ResultKept);
        lost.causes.push_back(
            Outcome(OutcomeCode::ServerUnreachable, {}, QStringLiteral("08001: [FreeTDS] no server")));
        b.takeOutcome(lost);
        const SeatState &s = b.state();
        QCOMPARE(s.phase, SeatPhase::InTest);
        QCOMPARE(s.iks, QStringLiteral("123456"));
        QCOMPARE(s.answered, 4);
        QCOMPARE(s.leftS, 890);
        QCOMPARE(s.resumedAfterS, 300);
        QVERIFY(s.serverUnreachable);
        QCOMPARE(s.databaseFailure, int(OutcomeCode::ServerUnreachable));
        QCOMPARE(s.driverCode, QStringLiteral("08001"));
        QCOMPARE(events.size(), 1);
        QCOMPARE(events.front().kind, SeatEvent::Kind::Resume);
        b.setState(ExamState::Saving);
        b.testEnded(ExamEnd::Stored);
        QCOMPARE(events.back().kind, SeatEvent::Kind::Stored);
        QCOMPARE(b.state().total, 0);
        QCOMPARE(b.state().resumedAfterS, -1);
    }
};

QTEST_GUILESS_MAIN(TestRoomValues)
#include "tst_room_values.moc"
