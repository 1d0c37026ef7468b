#pragma once

#include <QStringList>

// quizorium-tool demo DIR [--force | --refresh-dates]; returns the exit status.
int runDemoCommand(const QStringList &args);
