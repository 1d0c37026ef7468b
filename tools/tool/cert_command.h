#pragma once

#include <QStringList>

// quizorium-tool cert write|show ...; returns the exit status.
int runCertCommand(const QStringList &args);
