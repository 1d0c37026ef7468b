#pragma once
// The update information: an INI text listing the files of a release, signed with Ed25519.
//
//   [update]
//   version=1.0.0.1
//   [file1]
//   name=quizorium-student
//   version=1.0.0.1
//   size=123456
//   sha256=<64 hex digits>
//   url=https://updates.example/quizorium-student?dl=1
//   executable=1
//
// The signature is detached: 64 bytes over the exact bytes of the information file.

#include "config/client_config.h" // isAcceptedUpdateUrl
#include "records/result.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QUrl>
#include <QVersionNumber>

#include <optional>

// Four numbers of 0 to 65535, as a program file's version has them.
using Version = QVersionNumber;
std::optional<Version> parseVersion(const QString &text);

struct UpdateFile
{
    QString name; // a plain file name in the program folder
    Version version{};
    qint64 size = 0;
    QByteArray sha256; // 32 bytes
    QUrl url;
    std::optional<bool> executable; // the file's mode in the folder; none keeps an old file's
};

struct UpdateInfo
{
    Version version{};
    QList<UpdateFile> files;
};

// Parses the information; fails when it is not well formed, names a file outside the program
// folder, or lists none.
Result<UpdateInfo> parseUpdateInfo(const QByteArray &text);
QByteArray writeUpdateInfo(const UpdateInfo &info);

// Ed25519 over the bytes. Keys are 32 bytes, signatures 64.
bool verifySignature(const QByteArray &publicKey, const QByteArray &message, const QByteArray &signature);
QByteArray signMessage(const QByteArray &privateKey, const QByteArray &message);
QByteArray publicKeyOf(const QByteArray &privateKey);

// The address make-info puts each release file's name after: given, ending in "/". Refused when
// the workstations would not download from it, or when a name appended would name no file.
Result<QString> releaseBaseUrl(const QString &given);

// A plain file name: no separators, not "." or "..", no leading dot, not empty.
bool isPlainFileName(const QString &name);
// Where the signature of an information address is: before a trailing "?dl=1", ".sig" is added.
QUrl signatureUrl(const QUrl &infoUrl);
// Bytes as kilobytes: /1024, rounded half away from zero to two decimals, shortest form.
QString kilobytes(qint64 bytes, const QLocale &locale = QLocale::system());
