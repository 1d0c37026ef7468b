#pragma once
// The credentials file "Student.cert": an XML root element whose attributes L, P, S, PP and D
// hold the enciphered login, password, server, port and database.

#include "records/records.h"
#include "records/result.h"

#include <QString>

#include <optional>
#include <sys/types.h>

inline constexpr char16_t kCredentialsFileName[] = u"Student.cert";

// Reads folder + "Student.cert" (folder ends with a separator). Never throws: the failure says
// that there is no file, or that it is damaged or a value is empty.
Result<Credentials> readCredentials(const QString &folder);
// The same for a file of any name.
Result<Credentials> readCredentialsFile(const QString &filePath);
// What a reading of filePath found: the values as far as it got, and why it stopped, if it did.
struct CredentialsReading
{
    Credentials values;
    std::optional<Failure> failure;
};
CredentialsReading readCredentialsFields(const QString &filePath);

// Whether bytes look like a credentials file whatever its name, one with damaged values included:
// the first element carries the enciphered password P and another of its attributes.
bool looksLikeCredentials(const QByteArray &content);

// Writes a credentials file that the reader above accepts. Refuses values that would not survive the Windows-1251 round
// trip. With readerGroup the file gets that group and mode 0640 before any content is in it; without, the mode of the
// file it replaces, else what the umask leaves.
Status writeCredentialsFile(const QString &filePath, const Credentials &cert,
                            std::optional<gid_t> readerGroup = std::nullopt);

// The group whose members (the exam accounts) may read the credentials file.
inline constexpr char kCredentialsGroup[] = "quizorium";
// The warning the client logs when every account of the machine may read the file (o+r), with
// the commands that fix it; none when others may not read it or there is no file.
std::optional<Outcome> credentialsExposureWarning(const QString &filePath);
