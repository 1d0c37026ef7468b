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

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Someone besides owner (and root) could write it, or replace what is in it.
bool writableByOthers(const struct stat &info, uid_t owner)
{
    if (info.st_uid != owner && info.st_uid != 0)
        return true;
    const bool sticky = S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX);
    return (info.st_mode & (S_IWGRP | S_IWOTH)) && !sticky;
}

QString folderRefusal(const QString &file, uid_t owner)
{
    for (QDir dir = QFileInfo(file).absoluteDir();; dir.cdUp()) {
        struct stat info = {};
        if (::stat(QFile::encodeName(dir.absolutePath()).constData(), &info) != 0)
            return QStringLiteral("папку %1 не удалось проверить: %2").arg(dir.absolutePath(), reasonOf(errno));
        if (writableByOthers(info, owner))
            return QStringLiteral("папку %1 могут изменять другие учётные записи (владелец %2, права %3)")
                .arg(dir.absolutePath())
                .arg(info.st_uid)
                .arg(QString::number(info.st_mode & 07777, 8).rightJustified(4, u'0'));
        if (dir.isRoot())
            return {};
    }
}

} // namespace

std::optional<QByteArray> readOwnersFile(const QString &path, uid_t owner, QString &refusal)
{
    refusal.clear();
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            return std::nullopt;
        refusal = error == ELOOP ? QStringLiteral("это символическая ссылка") : reasonOf(error);
        return std::nullopt;
    }
    struct stat info = {};
    QByteArray bytes;
    if (::fstat(fd, &info) != 0)
        refusal = reasonOf(errno);
    else if (!S_ISREG(info.st_mode))
        refusal = QStringLiteral("это не обычный файл");
    else if (writableByOthers(info, owner))
        refusal = QStringLiteral("файл могут изменять другие учётные записи (владелец %1, права %2); нужен "
                                 "владелец root и права 0644")
                      .arg(info.st_uid)
                      .arg(QString::number(info.st_mode & 07777, 8).rightJustified(4, u'0'));
    else
        refusal = folderRefusal(path, owner);
    // A settings file is a few lines: more than this is not one.
    constexpr qint64 kLimit = 64 * 1024;
    if (refusal.isEmpty() && info.st_size > kLimit)
        refusal = QStringLiteral("файл больше %1 КиБ").arg(kLimit / 1024);
    if (refusal.isEmpty()) {
        bytes.resize(qsizetype(info.st_size));
        const ssize_t got = ::read(fd, bytes.data(), size_t(bytes.size()));
        if (got != ssize_t(bytes.size()))
            refusal = got < 0 ? reasonOf(errno) : QStringLiteral("файл изменился во время чтения");
    }
    ::close(fd);
    if (!refusal.isEmpty())
        return std::nullopt;
    return bytes;
}

std::vector<IniEntry> parseStrictIni(const QByteArray &bytes, QStringList &problems)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        problems << QStringLiteral("текст файла не в кодировке UTF-8");
        return {};
    }
    std::vector<IniEntry> entries;
    QString section;
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        const QString where = QStringLiteral("строка %1").arg(n + 1);
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']') || line.size() < 3) {
                problems << where + QStringLiteral(": заголовок раздела должен быть вида [имя]");
                section = QStringLiteral("?");
            } else {
                section = line.mid(1, line.size() - 2).trimmed().toLower();
            }
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0) {
            problems << where + QStringLiteral(": ожидается «ключ = значение»");
            continue;
        }
        if (section.isEmpty()) {
            problems << where + QStringLiteral(": ключ вне раздела");
            continue;
        }
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        entries.push_back({section, line.left(eq).trimmed().toLower(), value, n + 1});
    }
    return entries;
}
