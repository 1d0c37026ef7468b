#include "update_install.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString backupOf(const QString &target)
{
    return target + QStringLiteral(".backup");
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

bool exists(const QString &path)
{
    struct stat st = {};
    return ::lstat(native(path).constData(), &st) == 0;
}

// The marker names every file with whether an old one was there, and the install's state.
bool writeMarker(const QString &folder, const QList<StagedFile> &files, const QList<bool> &hadOld, const char *state)
{
    QJsonArray list;
    for (int i = 0; i < files.size(); ++i)
        list.append(QJsonObject{{QStringLiteral("name"), files[i].name},
                                {QStringLiteral("downloaded"), QFileInfo(files[i].downloaded).fileName()},
                                {QStringLiteral("hadOld"), hadOld[i]}});
    QSaveFile marker(QDir(folder).filePath(kInstallMarker));
    const QByteArray text =
        QJsonDocument(QJsonObject{{QStringLiteral("state"), QLatin1String(state)}, {QStringLiteral("files"), list}})
            .toJson();
    return marker.open(QIODevice::WriteOnly) && marker.write(text) == text.size() && marker.commit();
}

// Puts the folder back as it was for the files of the marker or of a failed install.
void undo(const QString &folder, const QStringList &names, const QStringList &downloads, const QList<bool> &hadOld)
{
    const QDir dir(folder);
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        const QString target = dir.filePath(names[i]), backup = backupOf(target);
        if (hadOld[i]) {
            if (exists(backup))
                ::rename(native(backup).constData(), native(target).constData());
            // When both names are still the one old file, rename leaves them both.
            ::unlink(native(backup).constData());
        } else if (exists(target) && !exists(dir.filePath(downloads[i]))) {
            ::unlink(native(target).constData()); // it came with the release
        }
        ::unlink(native(dir.filePath(downloads[i])).constData());
    }
}

void dropBackups(const QString &folder, const QStringList &names, const QStringList &downloads)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        ::unlink(native(backupOf(QDir(folder).filePath(names[i]))).constData());
        ::unlink(native(QDir(folder).filePath(downloads[i])).constData());
    }
}

} // namespace

bool markDownloading(const QString &folder, const QList<StagedFile> &files)
{
    return writeMarker(folder, files, QList<bool>(files.size(), false), "downloading");
}

Status installStaged(const QString &folder, const QList<StagedFile> &files)
{
    QLockFile lock(QDir(folder).filePath(kInstallLock));
    if (!lock.tryLock(0))
        return Failure(OutcomeCode::UpdateInstallRunsElsewhere);
    const QDir dir(folder);
    QStringList names, downloads;
    QList<bool> hadOld;
    for (const StagedFile &f : files) {
        const QString target = dir.filePath(f.name);
        struct stat st = {};
        const bool old = ::lstat(native(target).constData(), &st) == 0;
        if (old && !S_ISREG(st.st_mode))
            return Failure(OutcomeCode::UpdateNotAFileInTheWay, {f.name});
        names << f.name;
        downloads << QFileInfo(f.downloaded).fileName();
        hadOld << old;
        ::unlink(native(backupOf(target)).constData()); // a backup of an earlier install
    }
    if (!writeMarker(folder, files, hadOld, "installing")) {
        QFile::remove(dir.filePath(kInstallMarker));
        return Failure(OutcomeCode::UpdateFolderUnwritable);
    }
    for (int i = 0; i < files.size(); ++i) {
        const QString target = dir.filePath(names[i]);
        const QByteArray staged = native(files[i].downloaded);
        struct stat st = {};
        mode_t mode = 0644;
        if (hadOld[i] && ::stat(native(target).constData(), &st) == 0)
            mode = st.st_mode & 07777;
        if (files[i].executable)
            mode = *files[i].executable ? 0755 : 0644;
        // The old file keeps its name until the new one replaces it in one rename; the backup is
        // a second name of the same file.
        const bool staged_ok =
            ::chmod(staged.constData(), mode) == 0 &&
            (!hadOld[i] || ::link(native(target).constData(), native(backupOf(target)).constData()) == 0) &&
            ::rename(staged.constData(), native(target).constData()) == 0;
        if (!staged_ok) {
            const QString why = QString::fromLocal8Bit(std::strerror(errno));
            undo(folder, names, downloads, hadOld);
            QFile::remove(dir.filePath(kInstallMarker));
            return Failure(OutcomeCode::UpdateFileNotReplaced, {names[i], why});
        }
    }
    // Should the marker keep saying "installing", the next start would undo a finished install:
    // without a marker the backups merely stay until the next update.
    if (!writeMarker(folder, files, hadOld, "installed") && !QFile::remove(dir.filePath(kInstallMarker))) {
        undo(folder, names, downloads, hadOld);
        return Failure(OutcomeCode::UpdateFolderUnwritable);
    }
    return Done{};
}

void settlePendingInstall(const QString &folder)
{
    if (!QFileInfo::exists(QDir(folder).filePath(kInstallMarker)))
        return;
    QLockFile lock(QDir(folder).filePath(kInstallLock));
    if (!lock.tryLock(0))
        return; // another copy is installing right now
    const QString markerPath = QDir(folder).filePath(kInstallMarker);
    QFile marker(markerPath);
    if (!marker.open(QIODevice::ReadOnly))
        return;
    const QJsonObject o = QJsonDocument::fromJson(marker.readAll()).object();
    marker.close();
    QStringList names, downloads;
    QList<bool> hadOld;
    for (const QJsonValue &v : o.value(QStringLiteral("files")).toArray()) {
        const QJsonObject f = v.toObject();
        const QString name = f.value(QStringLiteral("name")).toString(),
                      download = f.value(QStringLiteral("downloaded")).toString();
        // The marker is ours, but a name that is not a plain file name is not followed.
        if (name.isEmpty() || name.contains(u'/') || name.startsWith(u'.') || download.contains(u'/') ||
            download.startsWith(u'.'))
            continue;
        names << name;
        downloads << download;
        hadOld << f.value(QStringLiteral("hadOld")).toBool();
    }
    const QString state = o.value(QStringLiteral("state")).toString();
    if (state == u"installed" || state == u"downloading")
        dropBackups(folder, names, downloads); // nothing was replaced by a download cut short
    else
        undo(folder, names, downloads, hadOld);
    QFile::remove(markerPath);
}
