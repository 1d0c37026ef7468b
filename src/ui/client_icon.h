#pragma once
// The client's icons, kept with the program: the same on every desktop, and no icon-theme
// search at start-up (the first one cost more than the whole tool bar).

#include <QIcon>

// name: the icon's file stem under :/icons, e.g. "connect"; every size kept is added.
QIcon clientIcon(const char *name);
