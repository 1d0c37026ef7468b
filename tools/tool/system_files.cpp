#include "system_files.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString reason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString shown(const Folder &folder, const QByteArray &name)
{
    return QString::fromLocal8Bit(folder.path() + (folder.path().endsWith('/') ? "" : "/") + name);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    QFile out;
    return out.open(fd, QIODevice::WriteOnly, QFile::DontCloseHandle) && out.write(bytes) == bytes.size() &&
           out.flush();
}

// path resolved with root (a folder's descriptor) as "/".
int openInRoot(int root, const QByteArray &path)
{
    open_how how = {};
    how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_IN_ROOT | RESOLVE_NO_MAGICLINKS;
    return int(::syscall(SYS_openat2, root, path.constData(), &how, sizeof how));
}

// The account files are a few kilobytes; a larger "file" is not one of them.
constexpr off_t kLargestFile = 4 * 1024 * 1024;

} // namespace

Folder::Folder(const QByteArray &systemRoot) : path_(systemRoot)
{
    fd_ = ::open(systemRoot.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        error_ = QStringLiteral("Не удалось открыть папку %1: %2").arg(QString::fromLocal8Bit(systemRoot), reason());
}

Folder::Folder(const Folder &root, const QByteArray &path, std::optional<mode_t> createMode) : path_(root.path())
{
    QByteArray inside = path;
    while (inside.startsWith('/'))
        inside.remove(0, 1);
    path_ = (path_.endsWith('/') ? path_ : path_ + '/') + inside;
    const QList<QByteArray> parts = inside.split('/');
    qsizetype missing = 0; // trailing parts of path that are not there
    for (;;) {
        const QByteArray there = parts.mid(0, parts.size() - missing).join('/');
        fd_ = openInRoot(root.fd(), there.isEmpty() ? QByteArray(".") : there);
        if (fd_ >= 0 || errno != ENOENT || !createMode || missing == parts.size())
            break;
        ++missing;
    }
    // Made one by one under the deepest folder there: a name that is a dangling link fails.
    for (; fd_ >= 0 && missing > 0; --missing) {
        const QByteArray name = parts.at(parts.size() - missing);
        const mode_t mode = missing == 1 ? *createMode : 0755;
        const int parent = fd_;
        fd_ = -1;
        if (::mkdirat(parent, name.constData(), mode) == 0 && fchmodat(parent, name.constData(), mode, 0) == 0)
            fd_ = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int saved = errno;
        ::close(parent);
        errno = saved;
    }
    if (fd_ < 0)
        error_ = QStringLiteral("Не удалось открыть папку %1: %2").arg(QString::fromLocal8Bit(path_), reason());
}

Folder::~Folder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

uid_t Folder::owner() const
{
    struct stat info = {};
    return fstat(fd_, &info) == 0 ? info.st_uid : uid_t(-1);
}

std::optional<FileContent> readFileIn(const Folder &folder, const QByteArray &name, QString &error)
{
    // O_NONBLOCK: a fifo planted under the name must not hold the tool.
    const int fd = ::openat(folder.fd(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ELOOP)
            return FileContent{};
        error = QStringLiteral("Не удалось прочитать %1: %2").arg(shown(folder, name), reason());
        return std::nullopt;
    }
    FileContent file;
    struct stat info = {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kLargestFile) {
        ::close(fd);
        error = QStringLiteral("%1 не обычный файл: его не трогаю.").arg(shown(folder, name));
        return std::nullopt;
    }
    file.exists = true;
    file.mode = info.st_mode & 07777;
    file.uid = info.st_uid;
    file.gid = info.st_gid;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = QStringLiteral("Не удалось прочитать %1: %2").arg(shown(folder, name), reason());
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        file.bytes.append(buffer, n);
    }
    ::close(fd);
    return file;
}

QString replaceFileIn(const Folder &folder, const QByteArray &name, const QByteArray &content, mode_t mode,
                      std::optional<FileOwner> owner)
{
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        temporary = '.' + name + ".quizorium-" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        fd = ::openat(folder.fd(), temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return QStringLiteral("Не удалось создать файл рядом с %1: %2").arg(shown(folder, name), reason());
    const bool written = fchmod(fd, mode) == 0 && (!owner || fchown(fd, owner->uid, owner->gid) == 0) &&
                         writeAll(fd, content) && fsync(fd) == 0;
    const QString why = written ? QString() : reason();
    ::close(fd);
    if (!written || ::renameat(folder.fd(), temporary.constData(), folder.fd(), name.constData()) != 0) {
        const QString text =
            QStringLiteral("Не удалось записать %1: %2").arg(shown(folder, name), written ? reason() : why);
        ::unlinkat(folder.fd(), temporary.constData(), 0);
        return text;
    }
    fsync(folder.fd());
    return {};
}

QByteArray withIniKeys(const QByteArray &text, const QByteArray &section,
                       const QList<QPair<QByteArray, QByteArray>> &keys)
{
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QByteArray header = '[' + section + ']';
    qsizetype begin = -1, end = lines.size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (begin < 0 && line == header) {
            begin = i + 1;
        } else if (begin >= 0 && line.startsWith('[')) {
            end = i;
            break;
        }
    }
    if (begin < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QByteArray();
        lines << header;
        begin = end = lines.size();
    }
    qsizetype insertAt = begin;
    for (qsizetype i = begin; i < end; ++i)
        if (!lines.at(i).trimmed().isEmpty())
            insertAt = i + 1;
    for (const auto &[key, value] : keys) {
        bool found = false;
        for (qsizetype i = begin; i < end; ++i) {
            const qsizetype equals = lines.at(i).indexOf('=');
            if (equals > 0 && lines.at(i).left(equals).trimmed() == key) {
                lines[i] = key + '=' + value;
                found = true;
            }
        }
        if (!found) {
            lines.insert(insertAt++, key + '=' + value);
            ++end;
        }
    }
    return lines.join('\n') + '\n';
}

std::optional<QByteArray> withGroupMember(const QByteArray &text, const QByteArray &group, const QByteArray &name,
                                          bool &alreadyMember)
{
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray &line : lines) {
        QList<QByteArray> fields = line.split(':');
        if (fields.size() != 4 || fields.at(0) != group)
            continue;
        QList<QByteArray> members = fields.at(3).split(',');
        members.removeAll(QByteArray());
        alreadyMember = members.contains(name);
        if (!alreadyMember) {
            members << name;
            fields[3] = members.join(',');
            line = fields.join(':');
        }
        return lines.join('\n');
    }
    return std::nullopt;
}

QList<QByteArray> groupsOf(const QByteArray &groupText, const QByteArray &name, gid_t primary)
{
    QList<QByteArray> names;
    for (const QByteArray &line : groupText.split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() != 4)
            continue;
        bool numbered = false;
        const gid_t gid = gid_t(fields.at(2).toUInt(&numbered));
        if ((numbered && gid == primary) || fields.at(3).split(',').contains(name))
            names << fields.at(0);
    }
    return names;
}

std::optional<PasswdEntry> passwdEntry(const QByteArray &passwd, const QByteArray &name)
{
    for (const QByteArray &line : passwd.split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() != 7 || fields.at(0) != name)
            continue;
        bool uidOk = false, gidOk = false;
        const PasswdEntry entry{name, uid_t(fields.at(2).toUInt(&uidOk)), gid_t(fields.at(3).toUInt(&gidOk)),
                                fields.at(5)};
        if (uidOk && gidOk)
            return entry;
    }
    return std::nullopt;
}

AccountFilesLock::AccountFilesLock(const Folder &etcFolder)
{
    fd_ = ::openat(etcFolder.fd(), ".pwd.lock", O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    for (int attempt = 0; fd_ >= 0 && attempt < 150; ++attempt) {
        if (fcntl(fd_, F_SETLK, &lock) == 0)
            return;
        if (errno != EACCES && errno != EAGAIN)
            break;
        usleep(100 * 1000);
    }
    error_ = QStringLiteral("Файлы учётных записей (%1) заняты другой программой или недоступны: %2")
                 .arg(shown(etcFolder, ".pwd.lock"), reason());
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

AccountFilesLock::~AccountFilesLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}
