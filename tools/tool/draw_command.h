#pragma once
// quizorium-tool draw: the client's own draw of a discipline's test, without a window, so that
// an operator sees before an exam day whether each bank can make a test.

#include "command_line.h"

#include <QStringList>

int runDrawCommand(const QStringList &args, const ToolEnvironment &environment);
