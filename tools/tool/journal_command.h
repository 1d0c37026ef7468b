#pragma once

#include <QStringList>

// quizorium-tool journal show [--data-folder DIR]; returns the exit status.
int runJournalCommand(const QStringList &args);
