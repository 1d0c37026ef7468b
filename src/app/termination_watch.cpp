/*
 * Turns SIGTERM and SIGHUP into ordinary events of the Qt loop and ties the end of the session and
 * of the application to the main window. The signal handler only writes a byte to a socket pair; a
 * notifier on the other end wakes the loop, which lets the window leave and then ends the program.
 */
#include "termination_watch.h"

#include "main_window.h"
#include "session/session_controller.h"
#include "ui/action_guard.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // Only what is safe in a handler: the event loop does the rest.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

void leaveOnTermination(MainWindow &window)
{
    // The pair must exist before sigaction() below, so that onSignal() has a descriptor to write
    // to. A further call keeps the pair already open.
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[0], &byte, 1);
        runGuarded([&] { window.leaveWithoutAsking(); });
        // Every event loop ends, also that of a question box open at the moment.
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // System calls that a signal interrupts are resumed where the system allows it, instead of
    // failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);

    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    QObject::connect(app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &) { runGuarded([&] { window.keepForSessionEnd(); }); });
    // This also runs after a signal, because exit(0) leads to aboutToQuit: leaveWithoutAsking() is
    // then called twice and has to bear it.
    QObject::connect(app, &QCoreApplication::aboutToQuit, &window,
                     [&window] { runGuarded([&] { window.leaveWithoutAsking(); }); });
}
