#pragma once
// Reading a settings file that decides what the client trusts: only one its owner alone could
// have written, in a strict INI form.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>
#include <vector>

struct IniEntry
{
    QString section, key, value; // section and key in lower case
    int line = 0;                // from 1
};

// [section] lines, key = value lines (a value may stand in double quotes) and whole-line comments
// (# or ;). Every other line, and text that is no UTF-8, is a problem, in Russian.
std::vector<IniEntry> parseStrictIni(const QByteArray &bytes, QStringList &problems);

// The file's bytes; nullopt when it is absent (refusal empty) or may not be trusted (refusal says
// why, in Russian): a link, no regular file, another owner than owner or root, writable by others,
// or under a folder that others could change.
std::optional<QByteArray> readOwnersFile(const QString &path, uid_t owner, QString &refusal);
