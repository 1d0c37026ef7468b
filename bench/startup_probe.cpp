// Start-up to the first painted main window, then exit. Built twice: as the client
// (QUIZ_PROBE_CLIENT) and as a bare Qt main window program, the reference.

#ifdef QUIZ_PROBE_CLIENT
#include "app/client.h"
#else
#include <QMainWindow>
#include <QScreen>
#endif

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {
class QuitOnPaint : public QObject
{
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit); // after this paint is done
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QuitOnPaint quit;
#ifdef QUIZ_PROBE_CLIENT
    applyClientLook(app);
    Client client(QApplication::applicationDirPath());
    client.window.installEventFilter(&quit);
    client.show();
#else
    QMainWindow window;
    window.installEventFilter(&quit);
    window.setGeometry(window.screen()->availableGeometry());
    window.showMaximized();
#endif
    return app.exec();
}
