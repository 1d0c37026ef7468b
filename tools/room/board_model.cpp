#include "board_model.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace {

QString phaseWords(SeatPhase phase)
{
    switch (phase) {
    case SeatPhase::Gone:
        return BoardModel::tr("нет связи");
    case SeatPhase::Disconnected:
        return BoardModel::tr("нет сервера");
    case SeatPhase::Connecting:
        return BoardModel::tr("подключается");
    case SeatPhase::Connected:
        return BoardModel::tr("свободно");
    case SeatPhase::SignedIn:
        return BoardModel::tr("выбирает дисциплину");
    case SeatPhase::InTest:
        return BoardModel::tr("в тесте");
    case SeatPhase::Saving:
        return BoardModel::tr("сохраняет");
    }
    return {};
}

} // namespace

BoardModel::BoardModel(std::function<QDateTime()> now, QObject *parent)
    : QAbstractTableModel(parent), now_(now ? std::move(now) : [] { return QDateTime::currentDateTimeUtc(); })
{
}

void BoardModel::setRoom(const QString &college, const QString &room)
{
    college_ = college;
    room_ = room;
}

int BoardModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(order_.size());
}

int BoardModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BoardModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    static const char *const machine[] = {"seat",  "student", "iks",  "discipline",  "state",    "answered",
                                          "total", "left_s",  "kept", "last_seen_s", "problems", "command"};
    if (role == MachineRole && section >= 0 && section < ColumnCount)
        return QString::fromLatin1(machine[section]);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Seat:
        return tr("Место");
    case Student:
        return tr("Студент");
    case Iks:
        return tr("ИКС");
    case Discipline:
        return tr("Дисциплина");
    case State:
        return tr("Состояние");
    case Answered:
        return tr("Отвечено");
    case Total:
        return tr("Вопросов");
    case LeftS:
        return tr("Осталось");
    case Kept:
        return tr("Ждут записи");
    case LastSeenS:
        return tr("На связи");
    case Problems:
        return tr("Неполадки");
    case Command:
        return tr("Команда");
    }
    return {};
}

int BoardModel::leftNow(const Row &row) const
{
    const SeatState &s = row.state;
    if (s.leftS < 0)
        return -1;
    if (!s.ticking)
        return s.leftS;
    const qint64 since = std::max<qint64>(0, s.published.secsTo(now_()));
    return int(std::max<qint64>(0, s.leftS - since));
}

int BoardModel::lastSeen(const Row &row) const
{
    return int(std::max<qint64>(0, row.heard.secsTo(now_())));
}

bool BoardModel::iksOnTwoSeats(const QString &iks) const
{
    const auto found = iksSeats_.find(iks);
    return found != iksSeats_.end() && found->second > 1;
}

QStringList BoardModel::problemWords(const Row &row, bool machine) const
{
    const SeatState &s = row.state;
    QStringList words;
    const auto say = [&](const QString &name, const QString &text) { words << (machine ? name : text); };
    if (s.phase == SeatPhase::Gone)
        say(QStringLiteral("gone"), tr("место пропало из сети"));
    if (!s.iks.isEmpty() && iksOnTwoSeats(s.iks))
        say(QStringLiteral("iks_on_two_seats"), tr("этот ИКС вошёл на двух местах"));
    if (s.serverUnreachable)
        say(QStringLiteral("server_unreachable"), tr("сервер недоступен"));
    if (s.resumedAfterS >= 0)
        say(QStringLiteral("resumed_after_s=%1").arg(s.resumedAfterS),
            tr("тест продолжен после сбоя (прошло %1 с)").arg(s.resumedAfterS));
    if (s.setAside)
        say(QStringLiteral("set_aside"), tr("тест отложен для оператора"));
    if (s.databaseFailure != 0)
        say(QStringLiteral("database=%1/%2").arg(s.databaseFailure).arg(s.driverCode),
            tr("ошибка базы данных %1 %2").arg(s.databaseFailure).arg(s.driverCode));
    return words;
}

bool BoardModel::problem(const Row &row) const
{
    return row.state.hasProblem() || (!row.state.iks.isEmpty() && iksOnTwoSeats(row.state.iks));
}

QVariant BoardModel::machine(const Row &row, int column) const
{
    const SeatState &s = row.state;
    switch (column) {
    case Seat:
        return s.seat.seat;
    case Student:
        return s.studentName;
    case Iks:
        return s.iks;
    case Discipline:
        return s.discipline;
    case State:
        return seatPhaseName(s.phase);
    case Answered:
        return s.answered;
    case Total:
        return s.total;
    case LeftS:
        return leftNow(row) < 0 ? QString() : QString::number(leftNow(row));
    case Kept:
        return s.kept;
    case LastSeenS:
        return lastSeen(row);
    case Problems:
        return problemWords(row, true).join(u',');
    case Command:
        return row.command ? row.command->words : QString();
    }
    return {};
}

QVariant BoardModel::display(const Row &row, int column) const
{
    switch (column) {
    case State:
        return phaseWords(row.state.phase);
    case LeftS: {
        const int left = leftNow(row);
        return left < 0 ? QString() : QStringLiteral("%1:%2").arg(left / 60).arg(left % 60, 2, 10, QLatin1Char('0'));
    }
    case Kept:
        return row.state.kept > 0 ? QString::number(row.state.kept) : QString();
    case LastSeenS:
        return tr("%1 с назад").arg(lastSeen(row));
    case Problems:
        return problemWords(row, false).join(QStringLiteral("; "));
    case Command:
        if (!row.command)
            return QString();
        if (row.command->status == CommandMark::Status::Waiting)
            return tr("отправлена, ждёт ответа");
        return (row.command->status == CommandMark::Status::Done ? tr("выполнена: ") : tr("отклонена: ")) +
               row.command->words;
    }
    return machine(row, column);
}

QVariant BoardModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(order_.size()))
        return {};
    const Row &row = rows_.at(order_[size_t(index.row())]);
    if (role == Qt::DisplayRole)
        return display(row, index.column());
    if (role == MachineRole)
        return machine(row, index.column());
    if (role == Qt::BackgroundRole && problem(row))
        return QBrush(row.state.phase == SeatPhase::Gone ? QColor(0xE0, 0xE0, 0xE0) : QColor(0xFF, 0xD6, 0xD6));
    if (role == Qt::ForegroundRole && index.column() == Command && row.command &&
        row.command->status == CommandMark::Status::Refused)
        return QBrush(QColor(0xB0, 0x00, 0x00));
    return {};
}

void BoardModel::reorder(const SeatId &changed)
{
    iksSeats_.clear();
    for (const auto &[seat, row] : rows_)
        if (!row.state.iks.isEmpty() && row.state.phase != SeatPhase::Gone)
            ++iksSeats_[row.state.iks];
    std::vector<SeatId> order;
    order.reserve(rows_.size());
    for (const auto &[seat, row] : rows_)
        order.push_back(seat);
    // Problems first; the map already holds the seats in order.
    std::stable_partition(order.begin(), order.end(), [this](const SeatId &s) { return problem(rows_.at(s)); });
    if (order == order_) {
        const auto at = std::find(order_.begin(), order_.end(), changed);
        if (at != order_.end()) {
            const int r = int(at - order_.begin());
            Q_EMIT dataChanged(index(r, 0), index(r, ColumnCount - 1));
        }
        return;
    }
    if (order.size() != order_.size()) {
        beginResetModel();
        order_ = std::move(order);
        endResetModel();
        return;
    }
    Q_EMIT layoutAboutToBeChanged();
    order_ = std::move(order);
    Q_EMIT layoutChanged();
}

bool BoardModel::take(const QByteArray &topic, const QByteArray &payload)
{
    const auto where = seatOfTopic(topic);
    if (!where || where->first.college != college_ || where->first.room != room_)
        return false;
    const SeatId &seat = where->first;
    if (where->second == SeatTopic::State) {
        Decoded<SeatState> state = decodeSeatState(payload);
        // A seat may write only its own topic; the state must say the same seat.
        if (!state.value || !(state.value->seat == seat))
            return false;
        Row &row = rows_[seat];
        row.state = std::move(*state.value);
        const QDateTime now = now_();
        row.heard = row.state.published.isValid() && row.state.published < now ? row.state.published : now;
        reorder(seat);
        return true;
    }
    if (where->second == SeatTopic::Acks) {
        const Decoded<RoomAck> ack = decodeRoomAck(payload);
        const auto row = rows_.find(seat);
        if (!ack.value || row == rows_.end() || !row->second.command ||
            row->second.command->command.id != ack.value->id)
            return false;
        CommandMark &mark = *row->second.command;
        mark.status = ack.value->done ? CommandMark::Status::Done : CommandMark::Status::Refused;
        mark.words = describe(ack.value->what);
        reorder(seat);
        Q_EMIT commandAnswered(seat, mark);
        return true;
    }
    return false;
}

void BoardModel::sent(const SeatId &seat, const RoomCommand &command)
{
    const auto row = rows_.find(seat);
    if (row == rows_.end())
        return;
    row->second.command = CommandMark{command, CommandMark::Status::Waiting, {}};
    reorder(seat);
}

void BoardModel::tick()
{
    if (!order_.empty())
        Q_EMIT dataChanged(index(0, LeftS), index(int(order_.size()) - 1, LastSeenS));
}

SeatId BoardModel::seatAt(int row) const
{
    return row >= 0 && row < int(order_.size()) ? order_[size_t(row)] : SeatId{};
}

std::optional<SeatState> BoardModel::stateOf(const SeatId &seat) const
{
    const auto row = rows_.find(seat);
    return row == rows_.end() ? std::nullopt : std::optional<SeatState>(row->second.state);
}

std::optional<BoardModel::CommandMark> BoardModel::commandOf(const SeatId &seat) const
{
    const auto row = rows_.find(seat);
    return row == rows_.end() ? std::nullopt : row->second.command;
}

std::map<SeatPhase, int> BoardModel::counts() const
{
    std::map<SeatPhase, int> counts;
    for (const auto &[seat, row] : rows_)
        ++counts[row.state.phase];
    return counts;
}

QString BoardModel::countsText() const
{
    QStringList parts;
    for (const auto &[phase, count] : counts())
        parts << tr("%1: %2").arg(phaseWords(phase)).arg(count);
    return tr("Мест: %1").arg(rows_.size()) +
           (parts.isEmpty() ? QString() : QStringLiteral(" — ") + parts.join(QStringLiteral(", ")));
}

QStringList BoardModel::keptSeats() const
{
    QStringList seats;
    for (const auto &[seat, row] : rows_)
        if (row.state.kept > 0)
            seats << tr("%1 (%2, с %3)")
                         .arg(seat.seat)
                         .arg(row.state.kept)
                         .arg(row.state.keptSince.toLocalTime().toString(QStringLiteral("HH:mm")));
    return seats;
}
