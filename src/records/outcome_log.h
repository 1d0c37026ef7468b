#pragma once
// Outcomes as the log keeps them: in no person's language, for whoever reads the log.

#include "outcome.h"

#include <QString>

// The code's name, its data, what it rests on (in brackets) and the driver's line.
QString logLine(const Outcome &outcome);
