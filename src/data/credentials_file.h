#pragma once
// The credentials file "Student.cert": an XML root element whose attributes L, P, S, PP and D
// hold the enciphered login, password, server, port and database.

#include "records/records.h"

#include <QString>

inline constexpr char16_t kCredentialsFileName[] = u"Student.cert";

// Reads folder + "Student.cert" (folder ends with a separator). Never throws: status says how
// it went (0 complete, -1 no file, -2 damaged or a value empty).
Credentials readCredentials(const QString &folder);
// The same for a file of any name.
Credentials readCredentialsFile(const QString &filePath);

// Writes a credentials file that the reader above accepts; returns an error text, empty on
// success. Refuses values that would not survive the Windows-1251 round trip.
QString writeCredentialsFile(const QString &filePath, const Credentials &cert);
