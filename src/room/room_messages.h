#pragma once
// What else crosses the room's broker: a seat's events, the board's commands and the seat's
// acknowledgements. JSON objects with "v": 1; decoding is strict (json_fields.h).

#include "seat_state.h"

#include "records/outcome.h"

#include <QStringList>

// What happened at a seat, on .../events (not retained).
struct SeatEvent
{
    enum class Kind { Start, Resume, Finish, Stored, Kept, ExtraTime, Refusal };
    Kind kind = Kind::Start;
    QDateTime at; // UTC
    QString iks, discipline, test;
    int minutes = 0;             // ExtraTime
    QString cause;               // ExtraTime
    std::optional<Outcome> what; // Refusal: the command refused, and why (code and args only)

    bool operator==(const SeatEvent &) const = default;
};

// A board's command to a seat, on .../commands (never retained).
struct RoomCommand
{
    enum class Kind { ExtraTime, ApproveResume, Message };
    Kind kind = Kind::Message;
    QString id;        // the board's, 1..64 characters: the ack names it
    QString test, iks; // ExtraTime: the test and its student; ApproveResume: the student
    int minutes = 0;   // ExtraTime: 1..180
    QString cause;     // ExtraTime: "планово" or "сбой"
    QString text;      // Message: up to kRoomMessageMax characters

    bool operator==(const RoomCommand &) const = default;
};

inline constexpr int kRoomMessageMax = 500;
inline constexpr int kRoomCommandMaxBytes = 4096;
// The causes extra time may have.
QStringList extraTimeCauses();

// A seat's answer to a command, on .../acks.
struct RoomAck
{
    QString id;
    bool done = false;
    Outcome what; // what it did, or why not: a Room* code and its args

    bool operator==(const RoomAck &) const = default;
};

QByteArray encodeSeatEvent(const SeatEvent &event);
Decoded<SeatEvent> decodeSeatEvent(const QByteArray &json);
QByteArray encodeRoomCommand(const RoomCommand &command);
// Shapes and types only; SeatCommands checks the values' sense.
Decoded<RoomCommand> decodeRoomCommand(const QByteArray &json);
QByteArray encodeRoomAck(const RoomAck &ack);
Decoded<RoomAck> decodeRoomAck(const QByteArray &json);
