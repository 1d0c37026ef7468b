#include "config_file.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

Outcome reasonOf(int error)
{
    return Outcome(OutcomeCode::SystemReason, {systemText(error)});
}

QString modeOf(const struct stat &info)
{
    return QString::number(info.st_mode & 07777, 8).rightJustified(4, u'0');
}

// Someone besides owner (and root) could write it, or replace what is in it.
bool writableByOthers(const struct stat &info, uid_t owner)
{
    if (info.st_uid != owner && info.st_uid != 0)
        return true;
    const bool sticky = S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX);
    return (info.st_mode & (S_IWGRP | S_IWOTH)) && !sticky;
}

std::optional<Outcome> folderRefusal(const QString &file, uid_t owner)
{
    for (QDir dir = QFileInfo(file).absoluteDir();; dir.cdUp()) {
        struct stat info = {};
        if (::stat(QFile::encodeName(dir.absolutePath()).constData(), &info) != 0)
            return Outcome(OutcomeCode::FolderUnchecked, {dir.absolutePath(), systemText(errno)});
        if (writableByOthers(info, owner))
            return Outcome(OutcomeCode::FolderWritable,
                           {dir.absolutePath(), QString::number(info.st_uid), modeOf(info)});
        if (dir.isRoot())
            return std::nullopt;
    }
}

} // namespace

Result<std::optional<QByteArray>> readOwnersFile(const QString &path, uid_t owner)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            return std::optional<QByteArray>();
        return error == ELOOP ? Outcome(OutcomeCode::SettingsFileIsLink) : reasonOf(error);
    }
    struct stat info = {};
    QByteArray bytes;
    std::optional<Outcome> refusal;
    if (::fstat(fd, &info) != 0)
        refusal = reasonOf(errno);
    else if (!S_ISREG(info.st_mode))
        refusal = Outcome(OutcomeCode::SettingsFileNotRegular);
    else if (writableByOthers(info, owner))
        refusal = Outcome(OutcomeCode::SettingsFileWritable, {QString::number(info.st_uid), modeOf(info)});
    else
        refusal = folderRefusal(path, owner);
    // A settings file is a few lines: more than this is not one.
    constexpr qint64 kLimit = 64 * 1024;
    if (!refusal && info.st_size > kLimit)
        refusal = Outcome(OutcomeCode::SettingsFileTooLarge, {QString::number(kLimit / 1024)});
    if (!refusal) {
        bytes.resize(qsizetype(info.st_size));
        const ssize_t got = ::read(fd, bytes.data(), size_t(bytes.size()));
        if (got != ssize_t(bytes.size()))
            refusal = got < 0 ? reasonOf(errno) : Outcome(OutcomeCode::SettingsFileChanged);
    }
    ::close(fd);
    if (refusal)
        return *refusal;
    return std::optional<QByteArray>(std::move(bytes));
}

std::vector<IniEntry> parseStrictIni(const QByteArray &bytes, std::vector<Outcome> &problems)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        problems.push_back(Outcome(OutcomeCode::SettingsFileNotUtf8));
        return {};
    }
    std::vector<IniEntry> entries;
    QString section;
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        const QStringList where{QString::number(n + 1)};
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']') || line.size() < 3) {
                problems.push_back(Outcome(OutcomeCode::BadSectionHeader, where));
                section = QStringLiteral("?");
            } else {
                section = line.mid(1, line.size() - 2).trimmed().toLower();
            }
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0) {
            problems.push_back(Outcome(OutcomeCode::NotKeyValue, where));
            continue;
        }
        if (section.isEmpty()) {
            problems.push_back(Outcome(OutcomeCode::KeyOutsideSection, where));
            continue;
        }
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        entries.push_back({section, line.left(eq).trimmed().toLower(), value, n + 1});
    }
    return entries;
}
