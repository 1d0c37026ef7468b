#include "student_lock.h"

#include <QCryptographicHash>
#include <QDir>

StudentLock::StudentLock(const QString &folder) : folder_(folder) {}

StudentLock::~StudentLock() = default;

bool StudentLock::take(const QString &uid_stud)
{
    if (lock_ && student_ == uid_stud)
        return true;
    release();
    QDir().mkpath(folder_);
    // The database's identifier never becomes part of a path as it stands.
    const QByteArray name =
        QCryptographicHash::hash(uid_stud.toLower().toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    auto lock =
        std::make_unique<QLockFile>(QDir(folder_).filePath(QStringLiteral("student-%1.lock").arg(QLatin1String(name))));
    // Held for hours by a living client: only a dead holder makes it stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return lock->error() != QLockFile::LockFailedError;
    lock_ = std::move(lock);
    student_ = uid_stud;
    return true;
}

bool anyStudentHeld(const QString &folder)
{
    for (const QString &name : QDir(folder).entryList({QStringLiteral("student-*.lock")}, QDir::Files)) {
        QLockFile probe(QDir(folder).filePath(name));
        probe.setStaleLockTime(0);
        if (!probe.tryLock(0) && probe.error() == QLockFile::LockFailedError)
            return true;
    }
    return false;
}

void StudentLock::release()
{
    lock_.reset();
    student_.clear();
}
