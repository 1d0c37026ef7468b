// Logs as the exam service does. Arguments: --folder DIR --cap BYTES --count N set the file's
// settings; --context SEAT,IKS,DISCIPLINE what the next messages concern; then "info:TEXT" or
// "warning:TEXT", each one message.

#include "service/service_log.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStringList>

Q_LOGGING_CATEGORY(logProbe, "quizorium.service")

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    ServiceLogSettings settings;
    qsizetype i = 0;
    for (; i + 1 < args.size() && args.at(i).startsWith(QLatin1String("--")); i += 2) {
        const QString &value = args.at(i + 1);
        if (args.at(i) == u"--folder")
            settings.folder = value;
        else if (args.at(i) == u"--cap")
            settings.maxFileBytes = value.toLongLong();
        else if (args.at(i) == u"--count")
            settings.keptFiles = value.toInt();
        else
            break;
    }
    installServiceLog(settings);
    for (; i < args.size(); ++i) {
        const QString &argument = args.at(i);
        if (argument == u"--context" && i + 1 < args.size()) {
            const QStringList about = args.at(++i).split(u',');
            setLogContext(about.value(0), about.value(1), about.value(2));
            continue;
        }
        const QString text = argument.section(u':', 1);
        if (argument.startsWith(QLatin1String("warning:")))
            qCWarning(logProbe).noquote() << text;
        else
            qCInfo(logProbe).noquote() << text;
    }
    return 0;
}
