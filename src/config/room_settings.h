#pragma once
// The [room] section of a settings file: where this seat (or a board) meets the room's broker.
// Without the section the room is off; a section with a bad or missing value is off too, with
// the problem said.

#include "config_file.h"

#include <QString>

#include <optional>
#include <vector>

struct RoomSettings
{
    QString brokerHost;
    int brokerPort = 8883;
    QString caFile;              // the college's certificate authority (PEM)
    QString account;             // the broker's user name
    QString passwordFile;        // its password alone, in a file only this account reads (mode 0600)
    QString college, room, seat; // each a name of letters, digits, '.', '_' and '-' (seat: empty for a board)
    bool resumeNeedsApproval = false;
};

enum class RoomPart { Seat, Board };

// A name fit for a level of the room's topics and a broker user name: 1..32 ASCII letters,
// digits, '.', '_' or '-'.
bool isRoomName(const QString &name);

// The [room] entries among entries: nullopt when there is none; else the settings, or nothing
// and the problems (each a RoomSetting* outcome naming file). Entries of other sections are left.
struct RoomSection
{
    bool present = false;
    std::optional<RoomSettings> settings;
    std::vector<Outcome> problems;
};
RoomSection roomSection(const std::vector<IniEntry> &entries, const QString &file, RoomPart part);
