#pragma once

#include "command_line.h"

#include <QStringList>

// quizorium-tool query NAME [--param name=value ...] [--program-folder DIR]; returns the exit status.
int runQueryCommand(const QStringList &args, const ToolEnvironment &environment);
