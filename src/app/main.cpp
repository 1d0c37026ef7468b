// quizorium-student: the student's client of the examination service.

#include "client.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Квизориум - студент"));
    applyClientLook(app);
    Client client(QApplication::applicationDirPath());
    client.show();
    return app.exec();
}
