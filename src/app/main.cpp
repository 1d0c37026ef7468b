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

int main(int argc, char *argv[])
{
    installClientLog();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Квизориум - студент"));
    applyClientLook(app);
    const bool kiosk = app.arguments().contains(QStringLiteral("--kiosk"));
    if (kiosk) {
        if (const QString refusal = kioskEnvironmentRefusal(QProcessEnvironment::systemEnvironment());
            !refusal.isEmpty()) {
            QMessageBox::critical(nullptr, QApplication::applicationName(), refusal);
            return 1;
        }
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
