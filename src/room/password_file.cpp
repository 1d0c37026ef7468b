#include "password_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Result<QByteArray> readRoomPassword(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ELOOP)
            return Outcome(OutcomeCode::RoomPasswordFileNotRegular, {path});
        return Outcome(OutcomeCode::RoomPasswordFileUnreadable, {path, QString::fromLocal8Bit(::strerror(errno))});
    }
    struct stat info = {};
    QByteArray password(1025, Qt::Uninitialized);
    ssize_t got = -1;
    std::optional<Outcome> refused;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        refused = Outcome(OutcomeCode::RoomPasswordFileNotRegular, {path});
    else if (info.st_uid != ::geteuid())
        refused = Outcome(OutcomeCode::RoomPasswordFileNotOwned,
                          {path, QString::number(info.st_uid), QString::number(::geteuid())});
    else if (info.st_mode & 077)
        refused = Outcome(OutcomeCode::RoomPasswordFileExposed,
                          {path, QString::number(info.st_mode & 07777, 8).rightJustified(4, u'0')});
    else
        got = ::read(fd, password.data(), password.size());
    ::close(fd);
    if (refused)
        return *refused;
    if (got < 0)
        return Outcome(OutcomeCode::RoomPasswordFileUnreadable, {path, QString::fromLocal8Bit(::strerror(errno))});
    password.truncate(int(got));
    if (password.endsWith('\n'))
        password.chop(1);
    if (password.endsWith('\r'))
        password.chop(1);
    if (password.isEmpty() || password.size() > 1024 || password.contains('\n') || password.contains('\0'))
        return Outcome(OutcomeCode::RoomPasswordFileEmpty, {path});
    return password;
}
