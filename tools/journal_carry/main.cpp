// quizorium-journal-carry: run by the exam service's unit as root just before the service, so
// that the tests clients before the service journaled in the accounts' homes go on in the
// service (which cannot read the homes itself). What it carries and what it could not goes to
// the service's log; a problem never keeps the service from starting.

#include "service/journal_upgrade.h"
#include "service/service_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(logCarry, "quizorium.journal")

namespace {

const char kUsage[] = "Использование: quizorium-journal-carry [--state DIR] [--passwd FILE]\n"
                      "Переносит незавершённые тесты и сохранённые результаты из журналов клиента в домашних\n"
                      "папках учётных записей (uid от 1000) в журнал службы в папке DIR (по умолчанию\n"
                      "/var/lib/quizorium-student), один раз; старые файлы переименовываются, а не удаляются.\n";

// What root made in the state folder becomes the service's account's, which works with it.
void giveToService(const QString &state)
{
    const passwd *service = ::getpwnam("quizorium");
    if (::geteuid() != 0 || !service)
        return;
    const int folder = ::open(QFile::encodeName(state).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return;
    const QStringList names = QDir(state).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        struct stat info = {};
        const QByteArray local = QFile::encodeName(name);
        if (::fstatat(folder, local.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && info.st_uid == 0 &&
            S_ISREG(info.st_mode))
            ::fchownat(folder, local.constData(), service->pw_uid, service->pw_gid, AT_SYMLINK_NOFOLLOW);
    }
    ::close(folder);
}

} // namespace

int main(int argc, char *argv[])
{
    installServiceLog();
    QCoreApplication app(argc, argv);
    QString state = QStringLiteral("/var/lib/quizorium-student");
    QString passwd = QStringLiteral("/etc/passwd");
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if ((arg == u"--state" || arg == u"--passwd") && i + 1 < args.size()) {
            (arg == u"--state" ? state : passwd) = args.at(++i);
        } else {
            std::fputs(kUsage, stderr);
            return arg == u"--help" ? 0 : 2;
        }
    }
    const JournalCarry carry = carryOldJournals(oldJournalPlaces(passwd), state);
    giveToService(state);
    if (!carry.problem.isEmpty())
        qCWarning(logCarry).noquote() << "old journals not carried:" << carry.problem;
    for (const CarriedJournal &journal : carry.journals) {
        if (!journal.problem.isEmpty())
            qCWarning(logCarry).noquote() << "old journal" << journal.file << "not read:" << journal.problem;
        else
            qCInfo(logCarry).noquote() << "old journal" << journal.file << "carried: tests" << journal.tests
                                       << "results" << journal.results << "moved to" << journal.movedTo;
        for (const QString &left : journal.notCarried)
            qCWarning(logCarry).noquote() << "old journal" << journal.file << "kept an entry:" << left;
    }
    return 0;
}
