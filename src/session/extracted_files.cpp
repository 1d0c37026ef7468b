#include "extracted_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Failure fail(const QString &folder)
{
    return Outcome(OutcomeCode::ExamPartsFolderUnusable, {QDir::toNativeSeparators(folder)});
}

// A real folder (not a link) that this account may write into, and which no other account can
// empty or rename things in: its owner is root or this account, and it is not writable by
// others unless sticky.
bool safeParent(const QByteArray &path)
{
    struct stat st = {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    if (st.st_uid != 0 && st.st_uid != ::getuid())
        return false;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0;
}

// The folder is ours alone: a real directory of this account, 0700 (narrowed when wider).
bool ownPrivate(const QByteArray &path)
{
    struct stat st = {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    return (st.st_mode & 0077) == 0 || ::chmod(path.constData(), 0700) == 0;
}

// A folder of this process when another account took the usual name first.
QHash<QString, QString> &fallbackFolders()
{
    static QHash<QString, QString> folders;
    return folders;
}

// An open descriptor closed on every way out.
struct Descriptor
{
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool writeAll(int fd, const QByteArray &content)
{
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + done, size_t(content.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// The file at path is a regular file of this user holding exactly content; links are not followed.
bool holds(const QByteArray &path, const QByteArray &content)
{
    Descriptor file{::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
    struct stat st = {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid() ||
        st.st_size != content.size())
        return false;
    QFile reader;
    if (!reader.open(file.fd, QIODevice::ReadOnly, QFile::DontCloseHandle))
        return false;
    QCryptographicHash digest(QCryptographicHash::Sha256);
    digest.addData(&reader);
    return digest.result() == QCryptographicHash::hash(content, QCryptographicHash::Sha256);
}

// A name longer than a file system takes (255 bytes) becomes a digest of it with its
// extension, which players and viewers go by; still one file per bank and part.
QString fittingName(const QString &fileName)
{
    constexpr qsizetype kNameMax = 255;
    if (QFile::encodeName(fileName).size() <= kNameMax)
        return fileName;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    QString extension = dot > 0 ? fileName.mid(dot) : QString();
    if (QFile::encodeName(extension).size() > 32)
        extension.clear();
    return QString::fromLatin1(
               QCryptographicHash::hash(fileName.toUtf8(), QCryptographicHash::Sha256).toHex().left(32)) +
           extension;
}

} // namespace

ExtractedFiles::ExtractedFiles(const QString &temp) : temp_(QDir(temp).absolutePath()) {}

Result<QString> ExtractedFiles::userFolder() const
{
    // The installation provides Temp; the client does not make it, and does not trust one that
    // another account could rearrange.
    if (!safeParent(QFile::encodeName(temp_)))
        return fail(temp_);
    const QString folder = temp_ + u'/' + QString::number(::getuid());
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return fail(folder);
    if (ownPrivate(native))
        return folder;
    // A link or another account's folder under our name: a fresh folder of our own instead, so
    // that nobody can keep a student from the question's files.
    QString &fallback = fallbackFolders()[temp_];
    if (fallback.isEmpty() || !ownPrivate(QFile::encodeName(fallback))) {
        QByteArray pattern = native + "-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return fail(folder);
        fallback = QFile::decodeName(pattern);
    }
    return fallback;
}

Result<QString> ExtractedFiles::place(const QString &fileName, const QByteArray &content) const
{
    const Result<QString> made = userFolder();
    if (!made)
        return made;
    const QString &folder = *made;
    const QString path = folder + u'/' + fittingName(fileName);
    const QByteArray target = QFile::encodeName(path);
    if (holds(target, content))
        return path;
    const QByteArray partial = QFile::encodeName(
        folder + QStringLiteral("/.part-%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')));
    {
        Descriptor file{::open(partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
        if (file.fd < 0)
            return fail(folder);
        // No sync: a file cut short by a crash fails the content check and is extracted again.
        if (!writeAll(file.fd, content)) {
            ::unlink(partial.constData());
            return fail(folder);
        }
    }
    // A link or a stranger's file under the name is replaced, never written through.
    if (::rename(partial.constData(), target.constData()) != 0) {
        ::unlink(partial.constData());
        return fail(folder);
    }
    return path;
}
