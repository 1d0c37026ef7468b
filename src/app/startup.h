#pragma once
// Start-up values: the file version, the caption and the program folders.

#include "config/client_config.h"
#include "records/records.h"

class QProcessEnvironment;

// The version of this build: major << 16 | minor, release << 16 | build.
FileVersion buildFileVersion();
FileVersion fileVersion(int major, int minor, int release, int build);
// "Квизориум - студент " and the four numbers, each only its low 8 bits (-1 gives 255).
QString mainCaption(const FileVersion &version);
// The caption, the folders (the program folder with a trailing separator), the version and what
// the workstation's settings give the About window.
ClientSetup clientSetup(const QString &programFolder, const FileVersion &version, bool kiosk = false,
                        const ClientConfig &config = buildClientConfig());
// The variables that must not be set where the exam session's client starts: each makes a
// program load somebody else's code (which could slow its clock or read its memory) or sends the
// database password to another driver. Empty when none is.
QStringList kioskForeignVariables(const QProcessEnvironment &environment);
// What the student reads when there are some, empty when there are none.
QString kioskEnvironmentRefusal(const QStringList &foreign);
