#pragma once

#include <QStringList>

// quizorium-tool sql grants --login NAME; returns the exit status.
int runSqlCommand(const QStringList &args);
