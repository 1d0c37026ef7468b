// quizorium-student: the student's client of the examination service.
//   quizorium-student            on a desktop
//   quizorium-student --kiosk    the exam session's only program

#include "client.h"
#include "records/client_log.h"
#include "startup.h"
#include "termination_watch.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstring>

int main(int argc, char *argv[])
{
    installClientLog();
    const bool kiosk = std::any_of(argv + 1, argv + argc, [](const char *a) { return std::strcmp(a, "--kiosk") == 0; });
    // Before the toolkit starts: its plugins come from the folders these variables name. They go,
    // so that the refusal below is shown by the system's own code alone.
    const QStringList foreign = kiosk ? kioskForeignVariables(QProcessEnvironment::systemEnvironment()) : QStringList();
    for (const QString &name : foreign)
        qunsetenv(name.toLocal8Bit().constData());
    EarlyFonts fonts;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Квизориум - студент"));
    applyClientLook(app, &fonts);
    if (!foreign.isEmpty()) {
        const QString refusal = kioskEnvironmentRefusal(foreign);
        qCCritical(logStart).noquote() << "the exam session refused to start:" << refusal;
        QMessageBox::critical(nullptr, QApplication::applicationName(), refusal);
        return 1;
    }
    const ClientConfig config = loadClientConfig();
    logConfigProblems(config);
    Client client(QApplication::applicationDirPath(), kiosk, config);
    leaveOnTermination(client.window);
    client.show();
    const int status = app.exec();
    qCInfo(logStart) << "end, exit status" << status;
    return status;
}
