#pragma once
// What a client on this workstation uses that may differ from its build: the SQL Server ODBC
// driver, whether Microsoft's driver accepts any server certificate, the update address and its
// public key, and the company name. Read from /etc/quizorium-student/client.conf (INI) when it
// is there, the build settings otherwise. The credentials pass phrase stays a build setting: the
// credentials file's format depends on it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "records/outcome.h"
#include "room_settings.h"

#include <optional>
#include <vector>

#include <sys/types.h>

inline constexpr char kClientConfigPath[] = "/etc/quizorium-student/client.conf";

struct ClientConfig
{
    enum class Source { Build, File, Safe }; // Safe: put in place of a bad value of the file
    template <class T> struct Setting
    {
        T value{};
        Source source = Source::Build;
    };
    enum class FileState { Absent, Read, Refused };

    Setting<QString> odbcDriver;
    Setting<bool> trustServerCertificate;
    Setting<QString> updateUrl;          // empty: no updates
    Setting<QByteArray> updatePublicKey; // 32 bytes, or empty
    Setting<QString> companyName;
    // Why updates are off although they may be set up (a bad key or address, a file with a
    // problem or one that is not root's alone); empty when they are not. No other key or
    // address ever stands in for the one meant.
    std::optional<Outcome> updatesOff;

    QString path; // the file looked for
    FileState file = FileState::Absent;
    std::vector<Outcome> problems; // one a problem, each with what is used instead

    // The seat's room ([room]): nullopt when the section is absent or unsound (roomProblems say
    // why); its problems leave the rest of the file in use.
    std::optional<RoomSettings> room;
    std::vector<Outcome> roomProblems;
};

// The build settings alone.
ClientConfig buildClientConfig();
// The build settings, overridden by the file at path where it is sound. The file and every folder
// above it must belong to owner (or root) and be writable by nobody else (a sticky folder aside),
// or nothing of it is used. Outside tests: the fixed path, owner root.
ClientConfig loadClientConfig(const QString &path = QString::fromLatin1(kClientConfigPath), uid_t owner = 0);
// Each problem as a warning in the log (standard error), in the log's terms.
void logConfigProblems(const ClientConfig &config);

// Updates come over HTTPS; plain HTTP only from this machine (tests, local mirrors).
bool isAcceptedUpdateUrl(const QUrl &url);
// An address as written, with whatever stands before an "@" of its server part hidden, for a
// message or the log.
QString withoutLogin(const QString &address);
// 64 hex digits as 32 bytes; empty when the text is anything else.
QByteArray publicKeyFromHex(const QString &text);
