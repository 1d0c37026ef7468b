#include "package_owner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// The packages this build makes; only they install into the program folder.
const QStringList kPackages = {QStringLiteral("quizorium-student"), QStringLiteral("quizorium-operator")};

bool listNames(const QString &listFile, const QSet<QByteArray> &folders)
{
    QFile list(listFile);
    if (!list.open(QIODevice::ReadOnly))
        return false;
    while (!list.atEnd()) {
        const QByteArray line = list.readLine().trimmed();
        for (const QByteArray &folder : folders)
            if (line == folder || line.startsWith(folder + '/'))
                return true;
    }
    return false;
}

} // namespace

QString owningPackage(const QString &folder, const QString &dpkgDatabase)
{
    // dpkg records the path as the package names it; the folder may be reached through a link.
    QSet<QByteArray> folders{QFile::encodeName(QDir::cleanPath(QDir(folder).absolutePath()))};
    if (const QString canonical = QFileInfo(folder).canonicalFilePath(); !canonical.isEmpty())
        folders.insert(QFile::encodeName(canonical));
    const QDir info(dpkgDatabase + QStringLiteral("/info"));
    for (const QString &package : kPackages) {
        // A package of several architectures has its list under "<name>:<arch>.list".
        const QStringList lists =
            info.entryList({package + QStringLiteral(".list"), package + QStringLiteral(":*.list")}, QDir::Files);
        for (const QString &list : lists)
            if (listNames(info.filePath(list), folders))
                return package;
    }
    return {};
}
