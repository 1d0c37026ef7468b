#pragma once
// The invigilator's window: the counts of seats by state, the seats (problems first), the seats
// holding kept results, and the three commands for the seat chosen.

#include "room/seat_state.h"

#include <QMainWindow>

class BoardModel;
class RoomBoard;
class QLabel;
class QTableView;

class BoardWindow : public QMainWindow
{
    Q_OBJECT
public:
    // board may be null (no broker yet): the list stays empty and the commands off.
    BoardWindow(BoardModel *model, RoomBoard *board, QWidget *parent = nullptr);

    // The commands for the seat in view; the extra-time dialog's values come in here.
    void sendExtraTime(int minutes, const QString &cause);
    void sendApproveResume();
    void sendMessage(const QString &text);

private:
    void refresh();
    void askExtraTime();
    void askMessage();
    bool seatChosen(SeatId &seat) const;

    BoardModel *model_;
    RoomBoard *board_;
    QLabel *counts_;
    QLabel *kept_;
    QLabel *link_;
    QTableView *seats_;
};
