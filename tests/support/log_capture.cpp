#include "log_capture.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex lock;
QStringList captured; // "category: text"

void capture(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    const QMutexLocker locked(&lock);
    captured << QString::fromUtf8(context.category ? context.category : "default") + QStringLiteral(": ") + message;
}

} // namespace

LogCapture::LogCapture()
{
    {
        const QMutexLocker locked(&lock);
        captured.clear();
    }
    previous_ = qInstallMessageHandler(capture);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous_);
}

QStringList LogCapture::lines() const
{
    const QMutexLocker locked(&lock);
    return captured;
}

QStringList LogCapture::of(const char *category) const
{
    const QString prefix = QString::fromUtf8(category) + QStringLiteral(": ");
    QStringList texts;
    for (const QString &line : lines())
        if (line.startsWith(prefix))
            texts << line.mid(prefix.size());
    return texts;
}

QStringList LogCapture::containing(const QString &text) const
{
    return lines().filter(text);
}
