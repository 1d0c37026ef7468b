#pragma once
// Whether a Debian package installed the program folder: then the package manager updates it,
// and an update from the About window would leave files dpkg no longer recognises.
//
// dpkg's own lists of the files each package installed are read (<database>/info/<package>.list),
// not a marker in the folder: a marker would travel with a copy of the folder or a release made
// from the install tree, while dpkg's lists name exactly what the package manager owns now.

#include <QString>

inline const QString kDpkgDatabase = QStringLiteral("/var/lib/dpkg");

// The name of this build's package that owns folder, or empty.
QString owningPackage(const QString &folder, const QString &dpkgDatabase = kDpkgDatabase);
