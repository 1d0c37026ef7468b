#pragma once
// SIGTERM and SIGHUP brought to the event loop: the handler only writes a byte, and act runs on
// the loop of the thread that called this, as a slot of context would.

#include <functional>

class QObject;

// Installs the handlers once for the process; act runs for each signal while context lives.
void onTerminationSignal(QObject *context, std::function<void()> act);
