#include "termination_watch.h"

#include "main_window.h"
#include "records/termination_signals.h"
#include "ui/action_guard.h"

#include <QGuiApplication>
#include <QSessionManager>

void leaveOnTermination(MainWindow &window)
{
    onTerminationSignal(&window, [&window] {
        runGuarded([&] { window.leaveWithoutAsking(); });
        // Every event loop ends, also that of a question box open at the moment.
        QCoreApplication::exit(0);
    });

    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    QObject::connect(app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &) { runGuarded([&] { window.keepForSessionEnd(); }); });
    QObject::connect(app, &QCoreApplication::aboutToQuit, &window,
                     [&window] { runGuarded([&] { window.leaveWithoutAsking(); }); });
}
