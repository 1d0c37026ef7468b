#pragma once
// Putting a verified release into the program folder as one step: every old file stays under
// a backup name until the new ones are all in place, a failure puts every old file back, and a
// marker file lets the next start finish or undo an install that a crash cut short.

#include "records/result.h"

#include <QString>
#include <QStringList>

#include <optional>

struct StagedFile
{
    QString name;                   // a plain file name in the program folder
    QString downloaded;             // the verified new file, in the same folder
    std::optional<bool> executable; // the mode the release gives; none keeps the old file's
};

// On failure the folder is as it was before.
Status installStaged(const QString &folder, const QList<StagedFile> &files);

// Before each download: the marker names the files staged so far, so that a crash leaves
// nothing behind for long. False when the folder cannot take it.
bool markDownloading(const QString &folder, const QList<StagedFile> &files);

// At start-up: removes the backups of an install that finished, undoes one that did not, and
// removes the downloads of one that a crash cut short. Another process installing is left be.
void settlePendingInstall(const QString &folder);

// The marker's name in the program folder, and the lock of whoever installs or settles.
inline const QString kInstallMarker = QStringLiteral("update-in-progress.json");
inline const QString kInstallLock = QStringLiteral("update.lock");
