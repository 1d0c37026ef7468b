#pragma once
// A seat's state as the room's board reads it, and its JSON form on the seat's state topic.
// Plain values only: the seat's service fills it (SeatStateBuilder), the board decodes it.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// Where a seat is: each part a room name (isRoomName()).
struct SeatId
{
    QString college, room, seat;

    bool operator==(const SeatId &) const = default;
    bool operator<(const SeatId &o) const
    {
        return std::tie(college, room, seat) < std::tie(o.college, o.room, o.seat);
    }
};

// The topics of a seat: quizorium/<college>/<room>/<seat>/<kind>.
enum class SeatTopic { State, Events, Commands, Acks };
QByteArray seatTopic(const SeatId &seat, SeatTopic kind);
// A room's topics of one kind, for a board: quizorium/<college>/<room>/+/<kind>.
QByteArray roomTopicFilter(const QString &college, const QString &room, SeatTopic kind);
// The seat and kind a topic names; nullopt for any other topic.
std::optional<std::pair<SeatId, SeatTopic>> seatOfTopic(const QByteArray &topic);

enum class SeatPhase { Gone, Disconnected, Connecting, Connected, SignedIn, InTest, Saving };

struct SeatState
{
    SeatId seat;
    SeatPhase phase = SeatPhase::Disconnected; // Gone: the seat's service left (its last will)
    QString studentName, iks;                  // who is signed in; empty when nobody
    QString discipline;                        // of the running test; empty without one
    QString test;                              // the running test's id (commands name it); empty without one
    int answered = 0, total = 0;
    int spentS = 0;
    int leftS = -1;       // -1: no limit
    bool ticking = false; // the clock runs: left_s goes down from published on
    int kept = 0;         // results kept on the workstation until the server answers
    QDateTime keptSince;  // the oldest of them (UTC); null without one
    QDateTime journalAt;  // the journal's last commit (UTC); null before any
    // Problems.
    bool serverUnreachable = false;
    int resumedAfterS = -1;  // the test resumed after an interruption with this many seconds gone; -1: not resumed
    bool setAside = false;   // a test of the seat waits for the operator
    int databaseFailure = 0; // the last database failure's outcome code; 0: none
    QString driverCode;      // and the driver's code (SQLSTATE), never its message
    QDateTime published;     // when the seat sent it (UTC)

    bool hasProblem() const
    {
        return phase == SeatPhase::Gone || serverUnreachable || resumedAfterS >= 0 || setAside || databaseFailure != 0;
    }
    bool operator==(const SeatState &) const = default;
};

// Limits of what a seat's message may hold; decoding refuses more.
inline constexpr int kSeatStateMaxBytes = 8192;
inline constexpr int kSeatTextMax = 300; // a name, a discipline, an id

enum class DecodeRefusal { None, TooLarge, NotJson, WrongVersion, MissingField, WrongType, OutOfRange, TooLong };

template <class T> struct Decoded
{
    std::optional<T> value;
    DecodeRefusal refusal = DecodeRefusal::None;
    QString field; // the field refused
};

QByteArray encodeSeatState(const SeatState &state);
Decoded<SeatState> decodeSeatState(const QByteArray &json);
// The state's words in the tool's table: gone, disconnected, connecting, connected, signed_in, in_test, saving.
QString seatPhaseName(SeatPhase phase);
