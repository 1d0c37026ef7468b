#pragma once
// quizorium-tool config show: the settings a client of this workstation uses, and where each
// comes from.

#include "command_line.h"

#include <QStringList>

// The settings as the lines of a settings file, each value under a comment that says where it
// comes from, then the problems.
QStringList configShowLines(const ClientConfig &config);
int runConfigCommand(const QStringList &args, const ClientConfig &config);
