// The invigilator's window over a real broker: the seats, their counts, the kept results, and a
// command sent from the window confirmed in its row.

#include "room_broker.h"

#include "board_model.h"
#include "board_window.h"
#include "room_board.h"

#include "room/seat_commands.h"
#include "room/seat_publisher.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>

class TestBoardWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theWindowShowsTheRoomAndSendsCommands()
    {
        const QString seatAccount = QStringLiteral("c1/r101/05");
        RoomBroker broker({{seatAccount, "five"}, {QStringLiteral("board-c1-r101"), "board"}});
        QVERIFY2(broker.ready(), qPrintable(broker.failure()));
        BoardModel model;
        auto board = RoomBoard::create(broker.settingsOf(QStringLiteral("board-c1-r101")), &model);
        auto seat = SeatPublisher::create(broker.settingsOf(seatAccount, QStringLiteral("05")));
        QVERIFY(board && seat);
        SeatCommands commands(SeatCommands::Checks{});
        connect(seat->get(), &SeatPublisher::commandArrived, &commands, &SeatCommands::take);
        connect(&commands, &SeatCommands::answered, seat->get(), &SeatPublisher::answer);
        SeatState s;
        s.phase = SeatPhase::SignedIn;
        s.studentName = QStringLiteral("Иванова Анна");
        s.iks = QStringLiteral("123456");
        s.kept = 2;
        s.keptSince = QDateTime::currentDateTimeUtc();
        (*seat)->publish(s);

        BoardWindow window(&model, board->get());
        window.show();
        auto *view = window.findChild<QTableView *>(QStringLiteral("seatsView"));
        QTRY_COMPARE(model.rowCount(), 1);
        QTRY_VERIFY((*board)->connected());
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("countsLabel"))->text(),
                 QStringLiteral("Мест: 1 — выбирает дисциплину: 1"));
        QVERIFY(window.findChild<QLabel *>(QStringLiteral("keptLabel"))
                    ->text()
                    .startsWith(QStringLiteral("Результаты ждут записи в базу на местах: 05 (2, с ")));
        view->selectRow(0);
        window.sendMessage(QStringLiteral("Осталось 10 минут"));
        const QModelIndex command = model.index(0, BoardModel::Command);
        QTRY_COMPARE(model.data(command, Qt::DisplayRole).toString(), QStringLiteral("выполнена: Сообщение показано."));
        window.sendExtraTime(5, QStringLiteral("планово"));
        QTRY_COMPARE(model.data(command, Qt::DisplayRole).toString(),
                     QStringLiteral("отклонена: На этом месте нет теста  студента с ИКС 123456."));
        if (qEnvironmentVariableIsSet("QUIZ_ROOM_SCREENSHOT"))
            window.grab().save(qEnvironmentVariable("QUIZ_ROOM_SCREENSHOT"));
    }
};

QTEST_MAIN(TestBoardWindow)
#include "tst_board_window.moc"
