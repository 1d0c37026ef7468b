#pragma once
// quizorium-tool links: the zones of a question document as the client reads them, and a check
// of every question of a bank before an exam day.

#include "command_line.h"

#include <QStringList>

int runLinksCommand(const QStringList &args, const ToolEnvironment &environment);
