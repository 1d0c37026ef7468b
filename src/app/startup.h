#pragma once
// Start-up values: the file version, the caption and the program folders.

#include "app/records/session_state.h"

// The version of this build: major << 16 | minor, release << 16 | build.
TFileVersion buildFileVersion();
TFileVersion fileVersion(int major, int minor, int release, int build);
// "Квизориум - студент " and the four numbers, each only its low 8 bits (-1 gives 255).
QString mainCaption(const TFileVersion &version);
// Sets oFileVersion, cMainCaption, cExePath (with a trailing separator) and cTempPath.
void initSession(SessionState &state, const QString &programFolder, const TFileVersion &version);
