// quizorium-student: the student's client of the examination service.

#include "client.h"
#include "termination_watch.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Квизориум - студент"));
    applyClientLook(app);
    // A local declared after the application object, so the client's windows are destroyed while
    // the QApplication still exists.
    Client client(QApplication::applicationDirPath());
    leaveOnTermination(client.window);
    client.show();
    return app.exec();
}
