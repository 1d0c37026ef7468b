#pragma once

#include "command_line.h"

#include <QStringList>

// quizorium-tool cert write|show ...; returns the exit status.
int runCertCommand(const QStringList &args, const ToolEnvironment &environment);
