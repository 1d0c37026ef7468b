#pragma once
// What must never be published in a release: the credentials file (the database password) and
// the keys that sign updates, told by name and by content, whatever a copy is called; and the
// operator's tool, which student workstations are to be without.

#include "records/outcome.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Why the file may not be published, if it may not. keyFile: the signing key of this run.
std::optional<Outcome> secretInRelease(const QString &name, const QByteArray &content, const QString &keyFile);
