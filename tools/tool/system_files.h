#pragma once
// Editing the files of a system's accounts (passwd, group, AccountsService, ~/.dmrc) that may sit
// in folders other accounts can write to: every read and write is relative to an open folder and
// follows no link, and a file is replaced by a rename, so a reader sees the old or the new one.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <sys/types.h>

// An open folder (a file descriptor), closed with the object.
class Folder
{
public:
    // The folder a system lives in: "/" or where another system's disk is mounted.
    explicit Folder(const QByteArray &systemRoot);
    // path inside root, resolved as if root were "/": neither a link (absolute ones included, as
    // a mounted system's are) nor ".." leads out of it. With createMode, missing folders on the
    // way are made, 0755 and createMode for the last.
    Folder(const Folder &root, const QByteArray &path, std::optional<mode_t> createMode = std::nullopt);
    ~Folder();
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const QByteArray &path() const { return path_; } // as shown: the root's path and path
    QString error() const { return error_; }         // why it did not open, in Russian
    uid_t owner() const;

private:
    int fd_ = -1;
    QByteArray path_;
    QString error_;
};

struct FileContent
{
    bool exists = false; // a regular file of that name, not a link
    QByteArray bytes;
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
};

// The regular file name in folder; a link or a missing file read as not there. Error text in
// Russian when it is something else or cannot be read.
std::optional<FileContent> readFileIn(const Folder &folder, const QByteArray &name, QString &error);

struct FileOwner
{
    uid_t uid;
    gid_t gid;
};

// Replaces name in folder with content: mode (and owner, when given) are set before the content
// is written. Returns an error text in Russian, empty on success.
QString replaceFileIn(const Folder &folder, const QByteArray &name, const QByteArray &content, mode_t mode,
                      std::optional<FileOwner> owner);

// text with key=value for each key in [section]: a key present there is rewritten in place, one
// missing is added at the end of the section, the section is added when missing; every other line
// stays as it was. QSettings is not used: it reorders and re-escapes the keys it does not know.
QByteArray withIniKeys(const QByteArray &text, const QByteArray &section,
                       const QList<QPair<QByteArray, QByteArray>> &keys);

// A group or gshadow file with name among the members (fourth field) of group; nothing when the
// file has no such group. alreadyMember says that it was there already (the text is unchanged).
std::optional<QByteArray> withGroupMember(const QByteArray &text, const QByteArray &group, const QByteArray &name,
                                          bool &alreadyMember);

// The names of the groups name belongs to in a group file: those that list it as a member and
// the one whose number is its primary group.
QList<QByteArray> groupsOf(const QByteArray &groupText, const QByteArray &name, gid_t primary);

struct PasswdEntry
{
    QByteArray name;
    uid_t uid = 0;
    gid_t gid = 0;
    QByteArray home;
};

std::optional<PasswdEntry> passwdEntry(const QByteArray &passwd, const QByteArray &name);

// Holds the lock the shadow tools (useradd, gpasswd) take on the account files: etc/.pwd.lock
// in etcFolder. Error text in Russian when it is not got within a few seconds.
class AccountFilesLock
{
public:
    explicit AccountFilesLock(const Folder &etcFolder);
    ~AccountFilesLock();
    AccountFilesLock(const AccountFilesLock &) = delete;
    AccountFilesLock &operator=(const AccountFilesLock &) = delete;
    QString error() const { return error_; }

private:
    int fd_ = -1;
    QString error_;
};
