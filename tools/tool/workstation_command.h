#pragma once

#include <QStringList>

// quizorium-tool workstation kiosk ...; returns the exit status.
int runWorkstationCommand(const QStringList &args);
