#pragma once
// Reading a settings file that decides what the client trusts: only one its owner alone could
// have written, in a strict INI form.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "records/result.h"

#include <optional>
#include <sys/types.h>
#include <vector>

struct IniEntry
{
    QString section, key, value; // section and key in lower case
    int line = 0;                // from 1
};

// [section] lines, key = value lines (a value may stand in double quotes) and whole-line comments
// (# or ;). Every other line, and text that is no UTF-8, is a problem.
std::vector<IniEntry> parseStrictIni(const QByteArray &bytes, std::vector<Outcome> &problems);

// The file's bytes; nullopt when it is absent. It fails, saying why, when the file may not be
// trusted: a link, no regular file, another owner than owner or root, writable by others, or under
// a folder that others could change.
Result<std::optional<QByteArray>> readOwnersFile(const QString &path, uid_t owner);
