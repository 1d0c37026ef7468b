#include "client_log.h"

#include <cstdio>
#include <sys/stat.h>
#include <syslog.h>

// The call site in this file would say nothing: the journal gets no code location of ours.
#define SD_JOURNAL_SUPPRESS_LOCATION
#include <systemd/sd-journal.h>

Q_LOGGING_CATEGORY(logStart, "quizorium.start")
Q_LOGGING_CATEGORY(logConnect, "quizorium.connect")
Q_LOGGING_CATEGORY(logDatabase, "quizorium.database")
Q_LOGGING_CATEGORY(logSignIn, "quizorium.signin")
Q_LOGGING_CATEGORY(logTest, "quizorium.test")
Q_LOGGING_CATEGORY(logSave, "quizorium.save")
Q_LOGGING_CATEGORY(logUpdate, "quizorium.update")
Q_LOGGING_CATEGORY(logLanguage, "quizorium.language")

namespace {

// Where journald listens for native messages; libsystemd sends there.
constexpr char kJournalSocket[] = "/run/systemd/journal/socket";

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

const char *nameOf(const char *category)
{
    return category && *category ? category : "default";
}

void toJournal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (sendToJournal(type, context.category, message))
        return;
    const QByteArray line = fallbackLogLine(type, context.category, message);
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace

bool sendToJournal(QtMsgType type, const char *category, const QString &message)
{
    // libsystemd drops a message silently when the journal's socket is missing, as in a container.
    struct stat socket = {};
    if (::stat(kJournalSocket, &socket) != 0 || !S_ISSOCK(socket.st_mode))
        return false;
    const QByteArray text = message.toUtf8();
    // A message of several lines goes whole: the native protocol carries line breaks.
    return sd_journal_send("MESSAGE=%s", text.constData(), "PRIORITY=%d", priorityOf(type), "SYSLOG_IDENTIFIER=%s",
                           kLogIdentifier, "QT_CATEGORY=%s", nameOf(category), nullptr) >= 0;
}

QByteArray fallbackLogLine(QtMsgType type, const char *category, const QString &message)
{
    static const char *const levels[] = {"debug", "warning", "critical", "fatal", "info"};
    const char *level = type >= 0 && type <= QtInfoMsg ? levels[type] : "info";
    return QByteArray(kLogIdentifier) + ": " + nameOf(category) + ' ' + level + ": " + message.toUtf8() + '\n';
}

void installClientLog()
{
    qInstallMessageHandler(toJournal);
}
