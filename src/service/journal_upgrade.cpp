#include "journal_upgrade.h"

#include "journal/answer_journal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <stdexcept>

namespace {

constexpr char kMarker[] = "old-journals-carried";
const QByteArray kJournalName = QByteArrayLiteral("journal.sqlite");

// An open file descriptor, closed with the object.
struct Descriptor
{
    int fd = -1;
    explicit Descriptor(int opened) : fd(opened) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
};

bool ownedBy(int fd, uid_t owner, mode_t type)
{
    struct stat info = {};
    return ::fstat(fd, &info) == 0 && (info.st_mode & S_IFMT) == type && info.st_uid == owner;
}

// name in folder, a regular file of owner's and not a link, copied into target; false when it is
// not there so. The account may change its folder at any moment: what is read is what was opened.
bool copyOwned(int folder, const QByteArray &name, uid_t owner, const QString &target)
{
    const Descriptor from(::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (from.fd < 0 || !ownedBy(from.fd, owner, S_IFREG))
        return false;
    QFile to(target);
    if (!to.open(QIODevice::WriteOnly))
        return false;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(from.fd, buffer, sizeof buffer);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (to.write(buffer, got) != got)
            return false;
    }
}

QString key(const QString &uid_stud, const QString &uid_bank)
{
    return uid_stud + u'/' + uid_bank;
}

// What the service's journal holds already, by student and bank: such an entry is not replaced.
std::set<QString> heldBy(const AnswerJournal &journal)
{
    std::set<QString> held;
    for (const auto &t : journal.unfinished({}))
        held.insert(key(t.uid_stud, t.discipline.uid_bank));
    for (const auto &t : journal.setAsideTests({}))
        held.insert(key(t.uid_stud, t.discipline.uid_bank));
    for (const auto &r : journal.pending())
        held.insert(key(r.uidStud, r.uidBank));
    return held;
}

void carryTest(AnswerJournal &journal, const JournaledTest &test)
{
    // begin() measures the run from runStarted with the elapsed time of then; the progress after
    // it restores the last commit, so that the clock's check at the resume sees the same test.
    JournaledTest run = test;
    run.elapsedMs = test.runStarted.isValid() ? test.runStartElapsedMs : test.elapsedMs;
    journal.begin(run);
    journal.recordProgress(test.uid_stud, test.discipline.uid_bank, test.elapsedMs, test.currentRow, true,
                           test.committed.isValid() ? test.committed : QDateTime::currentDateTimeUtc());
    if (!test.rejection.isEmpty())
        journal.setAside(test.uid_stud, test.discipline.uid_bank, test.rejection);
}

QString described(const QString &iks, const QString &discipline)
{
    return QStringLiteral("IKS %1, %2").arg(iks, discipline);
}

// Carries what contents holds into journal; what it cannot is said in carried.notCarried.
void carryContents(AnswerJournal &journal, const JournalContents &contents, CarriedJournal &carried)
{
    std::set<QString> held = heldBy(journal);
    const auto fresh = [&](const QString &uid_stud, const QString &uid_bank, const QString &what) {
        if (held.insert(key(uid_stud, uid_bank)).second)
            return true;
        carried.notCarried
            << QStringLiteral("%1: в журнале службы уже есть запись этого студента по этому банку").arg(what);
        return false;
    };
    for (const auto *tests : {&contents.unfinished, &contents.setAside})
        for (const JournaledTest &t : *tests)
            if (fresh(t.uid_stud, t.discipline.uid_bank,
                      described(t.iks, t.discipline.codedis_ru + u' ' + t.discipline.namedis_ru))) {
                carryTest(journal, t);
                ++carried.tests;
            }
    // The results set aside are the operator's already; a second result of a student and bank
    // stays beside the first as it did in the old journal.
    for (const PendingResult &r : contents.pending)
        if (fresh(r.uidStud, r.uidBank, described(r.iks, r.discipline))) {
            journal.keepPending(r, QStringLiteral("перенесён из журнала клиента"));
            ++carried.results;
        }
    for (const PendingResult &r : contents.setAsideResults) {
        journal.keepPending(r, QStringLiteral("перенесён из журнала клиента"));
        ++carried.results;
    }
}

// The old file and its write-ahead files get a name of their own in their folder.
QString moveAside(int folder, const QString &folderPath)
{
    const QByteArray aside = kJournalName + ".carried-" +
                             QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss")).toLatin1();
    for (const char *suffix : {"-wal", "-shm"})
        ::renameat(folder, (kJournalName + suffix).constData(), folder, (aside + suffix).constData());
    if (::renameat(folder, kJournalName.constData(), folder, aside.constData()) != 0)
        return {};
    return QDir(folderPath).filePath(QString::fromLatin1(aside));
}

CarriedJournal carryOne(AnswerJournal &journal, const OldJournalPlace &place)
{
    CarriedJournal carried;
    carried.file = QDir(place.folder).filePath(QString::fromLatin1(kJournalName));
    const Descriptor folder(
        ::open(QFile::encodeName(place.folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.fd < 0)
        return carried;
    if (!ownedBy(folder.fd, place.owner, S_IFDIR)) {
        carried.problem =
            QStringLiteral("папка принадлежит не учётной записи %1: журнал не прочитан").arg(place.account);
        return carried;
    }
    struct stat file = {};
    if (::fstatat(folder.fd, kJournalName.constData(), &file, AT_SYMLINK_NOFOLLOW) != 0)
        return carried; // no test was ever journaled there
    // Read from a copy of the service's own: a file the account changes as it is read, or a link
    // it planted, cannot make the service read anything else.
    QTemporaryDir copy;
    const QString copied = copy.filePath(QString::fromLatin1(kJournalName));
    if (!copy.isValid() || !copyOwned(folder.fd, kJournalName, place.owner, copied)) {
        carried.problem = QStringLiteral("журнал — не обычный файл учётной записи %1: не прочитан").arg(place.account);
        return carried;
    }
    copyOwned(folder.fd, kJournalName + "-wal", place.owner, copied + QStringLiteral("-wal"));
    const Result<JournalContents> contents = AnswerJournal::readAll(copy.path());
    if (!contents) {
        carried.problem =
            QStringLiteral("журнал не прочитан (%1): он оставлен на месте").arg(describe(contents.failure()));
        return carried;
    }
    carryContents(journal, *contents, carried);
    carried.movedTo = moveAside(folder.fd, place.folder);
    return carried;
}

} // namespace

QString serviceJournalFolder(const QString &stateFolder)
{
    return stateFolder;
}

std::vector<OldJournalPlace> oldJournalPlaces(const QString &passwdFile)
{
    std::vector<OldJournalPlace> places;
    QFile passwd(passwdFile);
    if (!passwd.open(QIODevice::ReadOnly))
        return places;
    std::set<QString> seen;
    constexpr uid_t nobody = 65534;
    while (!passwd.atEnd()) {
        const QList<QByteArray> fields = passwd.readLine().trimmed().split(':');
        if (fields.size() < 7)
            continue;
        bool ok = false;
        const uid_t uid = fields[2].toUInt(&ok);
        const QString home = QFile::decodeName(fields[5]);
        if (!ok || uid < 1000 || uid == nobody || !home.startsWith(u'/') || home == u"/")
            continue;
        const QString folder = QDir::cleanPath(home + QStringLiteral("/.local/share/quizorium-student"));
        if (seen.insert(folder).second && QFileInfo(folder).isDir())
            places.push_back({folder, uid, QString::fromLocal8Bit(fields[0])});
    }
    return places;
}

JournalCarry carryOldJournals(const std::vector<OldJournalPlace> &places, const QString &serviceFolder)
{
    JournalCarry carry;
    const QString marker = QDir(serviceFolder).filePath(QString::fromLatin1(kMarker));
    if (QFileInfo::exists(marker)) {
        carry.alreadyDone = true;
        return carry;
    }
    AnswerJournal journal(serviceJournalFolder(serviceFolder));
    if (!journal.isOpen()) {
        carry.problem = describe(journal.problem().value_or(
            Outcome(OutcomeCode::JournalFolderUnwritable, {QDir::toNativeSeparators(serviceFolder)})));
        return carry;
    }
    try {
        for (const OldJournalPlace &place : places)
            if (CarriedJournal carried = carryOne(journal, place);
                !carried.problem.isEmpty() || carried.tests || carried.results || !carried.movedTo.isEmpty())
                carry.journals.push_back(std::move(carried));
    } catch (const std::runtime_error &e) {
        // The old files not yet moved stay where they are, for the next start.
        carry.problem = QString::fromUtf8(e.what());
        return carry;
    }
    QFile done(marker);
    if (done.open(QIODevice::WriteOnly))
        done.write(QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toLatin1() + '\n');
    return carry;
}
