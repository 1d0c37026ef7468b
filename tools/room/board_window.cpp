#include "board_window.h"

#include "board_model.h"
#include "room_board.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

BoardWindow::BoardWindow(BoardModel *model, RoomBoard *board, QWidget *parent)
    : QMainWindow(parent), model_(model), board_(board), counts_(new QLabel(this)), kept_(new QLabel(this)),
      link_(new QLabel(this)), seats_(new QTableView(this))
{
    setWindowTitle(tr("Аудитория"));
    counts_->setObjectName(QStringLiteral("countsLabel"));
    kept_->setObjectName(QStringLiteral("keptLabel"));
    kept_->setWordWrap(true);
    link_->setObjectName(QStringLiteral("linkLabel"));
    seats_->setObjectName(QStringLiteral("seatsView"));
    seats_->setModel(model_);
    seats_->setSelectionBehavior(QAbstractItemView::SelectRows);
    seats_->setSelectionMode(QAbstractItemView::SingleSelection);
    seats_->horizontalHeader()->setStretchLastSection(true);
    seats_->verticalHeader()->hide();

    QToolBar *commands = addToolBar(tr("Команды"));
    commands->setObjectName(QStringLiteral("commandsBar"));
    commands->addAction(tr("Добавить время…"), this, &BoardWindow::askExtraTime)
        ->setObjectName(QStringLiteral("extraTimeAction"));
    commands->addAction(tr("Разрешить продолжить"), this, &BoardWindow::sendApproveResume)
        ->setObjectName(QStringLiteral("approveResumeAction"));
    commands->addAction(tr("Сообщение…"), this, &BoardWindow::askMessage)
        ->setObjectName(QStringLiteral("messageAction"));
    commands->setEnabled(board_ != nullptr);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(link_);
    layout->addWidget(counts_);
    layout->addWidget(seats_, 1);
    layout->addWidget(kept_);
    setCentralWidget(central);

    connect(model_, &QAbstractItemModel::dataChanged, this, &BoardWindow::refresh);
    connect(model_, &QAbstractItemModel::modelReset, this, &BoardWindow::refresh);
    connect(model_, &QAbstractItemModel::layoutChanged, this, &BoardWindow::refresh);
    if (board_)
        connect(board_, &RoomBoard::connectionChanged, this, [this](bool up, const Outcome &why) {
            link_->setText(up ? tr("Связь с брокером есть.") : tr("Нет связи с брокером: %1").arg(describe(why)));
        });
    link_->setText(board_ ? tr("Подключение к брокеру…") : tr("Нет связи с брокером."));
    auto *ticks = new QTimer(this);
    connect(ticks, &QTimer::timeout, model_, &BoardModel::tick);
    ticks->start(1000);
    refresh();
    resize(1100, 600);
}

void BoardWindow::refresh()
{
    counts_->setText(model_->countsText());
    const QStringList kept = model_->keptSeats();
    kept_->setText(kept.isEmpty()
                       ? tr("Результатов, ждущих записи в базу, нет.")
                       : tr("Результаты ждут записи в базу на местах: %1").arg(kept.join(QStringLiteral(", "))));
}

bool BoardWindow::seatChosen(SeatId &seat) const
{
    const QModelIndexList rows = seats_->selectionModel()->selectedRows();
    if (!board_ || rows.isEmpty())
        return false;
    seat = model_->seatAt(rows.front().row());
    return true;
}

void BoardWindow::sendExtraTime(int minutes, const QString &cause)
{
    SeatId seat;
    if (!seatChosen(seat))
        return;
    const std::optional<SeatState> state = model_->stateOf(seat);
    RoomCommand c;
    c.kind = RoomCommand::Kind::ExtraTime;
    c.test = state ? state->test : QString();
    c.iks = state ? state->iks : QString();
    c.minutes = minutes;
    c.cause = cause;
    board_->send(seat, c);
}

void BoardWindow::sendApproveResume()
{
    SeatId seat;
    if (!seatChosen(seat))
        return;
    RoomCommand c;
    c.kind = RoomCommand::Kind::ApproveResume;
    c.iks = model_->stateOf(seat) ? model_->stateOf(seat)->iks : QString();
    board_->send(seat, c);
}

void BoardWindow::sendMessage(const QString &text)
{
    SeatId seat;
    if (!seatChosen(seat))
        return;
    RoomCommand c;
    c.kind = RoomCommand::Kind::Message;
    c.text = text;
    board_->send(seat, c);
}

void BoardWindow::askExtraTime()
{
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Дополнительное время"));
    auto *minutes = new QSpinBox(&dialog);
    minutes->setObjectName(QStringLiteral("minutesBox"));
    minutes->setRange(1, 180);
    minutes->setValue(10);
    auto *cause = new QComboBox(&dialog);
    cause->setObjectName(QStringLiteral("causeBox"));
    cause->addItems(extraTimeCauses());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto *form = new QFormLayout(&dialog);
    form->addRow(tr("Минут:"), minutes);
    form->addRow(tr("Причина:"), cause);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() == QDialog::Accepted)
        sendExtraTime(minutes->value(), cause->currentText());
}

void BoardWindow::askMessage()
{
    bool ok = false;
    const QString text = QInputDialog::getMultiLineText(this, tr("Сообщение"), tr("Текст (до 500 знаков):"), {}, &ok);
    if (ok && !text.isEmpty())
        sendMessage(text.left(kRoomMessageMax));
}
