#pragma once
// quizorium-tool room: the room's seats as a table (show), and a seat's [room] section (seat).

#include <QByteArray>
#include <QStringList>

#include "config/room_settings.h"

// text with its [room] section (if any) replaced by one for settings; every other line kept.
QByteArray withRoomSection(const QByteArray &text, const RoomSettings &settings);
int runRoomCommand(const QStringList &args);
