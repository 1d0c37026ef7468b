#include "service_log.h"

#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/uio.h>
#include <syslog.h>
#include <unistd.h>

// The call site in this file would say nothing: the journal gets no code location of ours.
#define SD_JOURNAL_SUPPRESS_LOCATION
#include <systemd/sd-journal.h>

namespace {

constexpr char kJournalSocket[] = "/run/systemd/journal/socket";

struct LogContext
{
    QByteArray seat, iks, discipline;
};

// Messages come from every thread: the context and the file are touched under this lock only.
std::mutex lock;
ServiceLogSettings settings;
LogContext context;
int file = -1;
qint64 fileSize = 0;

int priorityOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return LOG_DEBUG;
    case QtInfoMsg:
        return LOG_INFO;
    case QtWarningMsg:
        return LOG_WARNING;
    case QtCriticalMsg:
        return LOG_ERR;
    case QtFatalMsg:
        return LOG_CRIT;
    }
    return LOG_INFO;
}

const char *levelOf(QtMsgType type)
{
    static const char *const levels[] = {"debug", "warning", "critical", "fatal", "info"};
    return type >= 0 && type <= QtInfoMsg ? levels[type] : "info";
}

QByteArray categoryOf(const char *category)
{
    return category && *category ? QByteArray(category) : QByteArrayLiteral("default");
}

bool journalListens()
{
    struct stat socket = {};
    return ::stat(kJournalSocket, &socket) == 0 && S_ISSOCK(socket.st_mode);
}

bool sendToJournal(QtMsgType type, const QByteArray &category, const QByteArray &message, const LogContext &about)
{
    // Each field is one "NAME=value" piece; the native protocol carries line breaks in a value.
    QList<QByteArray> fields{"MESSAGE=" + message, "PRIORITY=" + QByteArray::number(priorityOf(type)),
                             QByteArrayLiteral("SYSLOG_IDENTIFIER=") + kServiceLogIdentifier,
                             "QT_CATEGORY=" + category};
    for (const auto &[name, value] : {std::pair{"QUIZ_SEAT=", &about.seat}, std::pair{"QUIZ_IKS=", &about.iks},
                                      std::pair{"QUIZ_DISCIPLINE=", &about.discipline}})
        if (!value->isEmpty())
            fields << QByteArray(name) + *value;
    std::vector<iovec> pieces;
    for (QByteArray &field : fields)
        pieces.push_back({field.data(), std::size_t(field.size())});
    return sd_journal_sendv(pieces.data(), int(pieces.size())) >= 0;
}

QByteArray pathOf(int generation)
{
    const QByteArray base = QFile::encodeName(settings.folder + u'/' + settings.fileName);
    return generation == 0 ? base : base + '.' + QByteArray::number(generation);
}

void closeFile()
{
    if (file >= 0)
        ::close(file);
    file = -1;
}

bool openFile()
{
    if (file >= 0)
        return true;
    ::mkdir(QFile::encodeName(settings.folder).constData(), 0700);
    file = ::open(pathOf(0).constData(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0640);
    if (file < 0)
        return false;
    struct stat info = {};
    // A file left with wider rights (another umask, a copy) is narrowed: it names students.
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || ::fchmod(file, 0640) != 0) {
        closeFile();
        return false;
    }
    fileSize = info.st_size;
    return true;
}

// The current file becomes .1, each older one moves up by one, and the one past the count goes.
void rotate()
{
    closeFile();
    ::unlink(pathOf(std::max(settings.keptFiles, 0)).constData());
    for (int generation = settings.keptFiles - 1; generation >= 0; --generation)
        ::rename(pathOf(generation).constData(), pathOf(generation + 1).constData());
    if (settings.keptFiles <= 0)
        ::unlink(pathOf(0).constData());
}

QByteArray fileLine(QtMsgType type, const QByteArray &category, const QByteArray &message, const LogContext &about)
{
    QByteArray line =
        QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1() + ' ' + category + ' ' + levelOf(type);
    for (const auto &[name, value] : {std::pair{" seat=", &about.seat}, std::pair{" iks=", &about.iks},
                                      std::pair{" discipline=", &about.discipline}})
        if (!value->isEmpty())
            line += name + QByteArray(*value).replace('\n', ' ');
    // A message of several lines stays one entry: its further lines are indented.
    return line + ": " + QByteArray(message).replace('\n', "\n  ") + '\n';
}

bool writeToFile(const QByteArray &line)
{
    if (!openFile())
        return false;
    if (fileSize > 0 && fileSize + line.size() > settings.maxFileBytes) {
        rotate();
        if (!openFile())
            return false;
    }
    const ssize_t written = ::write(file, line.constData(), std::size_t(line.size()));
    if (written > 0)
        fileSize += written;
    return written == line.size();
}

void toServiceLog(QtMsgType type, const QMessageLogContext &where, const QString &text)
{
    const QByteArray category = categoryOf(where.category);
    const QByteArray message = text.toUtf8();
    const std::lock_guard<std::mutex> held(lock);
    if (journalListens() && sendToJournal(type, category, message, context))
        return;
    const QByteArray line = fileLine(type, category, message, context);
    if (writeToFile(line))
        return;
    const QByteArray fallback = QByteArray(kServiceLogIdentifier) + ": " + line;
    std::fwrite(fallback.constData(), 1, std::size_t(fallback.size()), stderr);
    std::fflush(stderr);
}

} // namespace

void installServiceLog(const ServiceLogSettings &chosen)
{
    {
        const std::lock_guard<std::mutex> held(lock);
        closeFile();
        settings = chosen;
    }
    qInstallMessageHandler(toServiceLog);
}

void setLogContext(const QString &seat, const QString &iks, const QString &discipline)
{
    const std::lock_guard<std::mutex> held(lock);
    context = {seat.toUtf8(), iks.toUtf8(), discipline.toUtf8()};
}
