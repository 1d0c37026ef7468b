#pragma once
// Why a test or a result was set aside, as the journal keeps it: words, because the operator's
// tool and the package's removal print the stored reason as it stands. The one place the engine
// words an outcome, and only for the file.

#include "records/outcome.h"

#include <QString>

QString journalReason(const Outcome &why);
