#pragma once

#include <QStringList>

// quizorium-tool update keygen|make-info|sign ...; returns the exit status.
int runUpdateCommand(const QStringList &args);
