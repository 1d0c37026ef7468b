#pragma once
// Outcomes as the log keeps them: in no person's language, for whoever reads the log.

#include "outcome.h"

#include <QString>

// The code's name and its data [in brackets], then each outcome it rests on and the driver's line,
// each on a line of its own.
QString logLine(const Outcome &outcome);
