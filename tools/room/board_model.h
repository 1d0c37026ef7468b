#pragma once
// The invigilator's board: one row a seat of the room, seats with a problem first, then by
// seat. Rows come from the seats' retained states (the topic names the seat; a state that
// claims another is refused), acks mark the board's commands done or refused. Qt Core and Gui
// (colours) only: the window and the tool both show it.

#include "room/room_messages.h"
#include "room/seat_state.h"

#include <QAbstractTableModel>

#include <functional>
#include <map>

class BoardModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        Seat,
        Student,
        Iks,
        Discipline,
        State,
        Answered,
        Total,
        LeftS,
        Kept,
        LastSeenS,
        Problems,
        Command,
        ColumnCount
    };
    // The value the tool prints (numbers, the state's and problems' names); DisplayRole is Russian.
    static constexpr int MachineRole = Qt::UserRole + 1;

    // now: the board's clock (tests set it).
    explicit BoardModel(std::function<QDateTime()> now = {}, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // A message from topic: a state, or an ack. False when it was refused (not this room's, the
    // topic's seat not the state's, no sound JSON).
    bool take(const QByteArray &topic, const QByteArray &payload);
    // A command sent: shown as waiting until its ack.
    void sent(const SeatId &seat, const RoomCommand &command);
    // The seconds since each seat was heard of move on.
    void tick();

    void setRoom(const QString &college, const QString &room);
    SeatId seatAt(int row) const;
    std::optional<SeatState> stateOf(const SeatId &seat) const;
    // How many seats are in each state.
    std::map<SeatPhase, int> counts() const;
    // "в тесте: 3, ..." for the line above the list.
    QString countsText() const;
    // The seats holding kept results, "seat (count)".
    QStringList keptSeats() const;
    // The student of iks is signed in at more than one seat.
    bool iksOnTwoSeats(const QString &iks) const;

    struct CommandMark
    {
        RoomCommand command;
        enum class Status { Waiting, Done, Refused } status = Status::Waiting;
        QString words; // what the seat did, or why not
    };
    std::optional<CommandMark> commandOf(const SeatId &seat) const;

Q_SIGNALS:
    void commandAnswered(const SeatId &seat, const CommandMark &mark);

private:
    struct Row
    {
        SeatState state;
        QDateTime heard;
        std::optional<CommandMark> command;
    };
    bool problem(const Row &row) const;
    void reorder(const SeatId &changed);
    QVariant display(const Row &row, int column) const;
    QVariant machine(const Row &row, int column) const;
    QStringList problemWords(const Row &row, bool machine) const;
    int leftNow(const Row &row) const;
    int lastSeen(const Row &row) const;

    std::function<QDateTime()> now_;
    QString college_, room_;
    std::map<SeatId, Row> rows_;
    std::vector<SeatId> order_;
    std::map<QString, int> iksSeats_; // signed in, seat not gone
};
