// Start-up to the first painted main window, told on standard output, then exit. Built twice: as the client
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

#include <cstdio>

namespace {
class QuitOnPaint : public QObject
{
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !shown_) {
            shown_ = true;
            // After this paint is done: the moment the caller measures to; tearing down is not start-up.
            QTimer::singleShot(0, qApp, [] {
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }
    bool shown_ = false;
};
} // namespace

int main(int argc, char *argv[])
{
#ifdef QUIZ_PROBE_CLIENT
    EarlyFonts fonts; // as the client's own start does
#endif
    QApplication app(argc, argv);
    QuitOnPaint quit;
#ifdef QUIZ_PROBE_CLIENT
    applyClientLook(app, &fonts);
    Client client(QApplication::applicationDirPath(), false, buildClientConfig());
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
