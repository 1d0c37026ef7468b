// Logs each argument as one message of the client's log, as the client does: the journal when
// one listens, standard error when not. Arguments: "info:TEXT" or "warning:TEXT".

#include "records/client_log.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    installClientLog();
    QCoreApplication app(argc, argv);
    for (const QString &argument : app.arguments().mid(1)) {
        const QString text = argument.section(u':', 1);
        if (argument.startsWith(QLatin1String("warning:")))
            qCWarning(logSave).noquote() << text;
        else
            qCInfo(logStart).noquote() << text;
    }
    return 0;
}
