#include "client.h"

#include "startup.h"
#include "records/client_log.h"
#include "ui/client_icon.h"
#include "update/update_install.h"

#include <QApplication>
#include <QFile>
#include <QScreen>

#include <fontconfig/fontconfig.h>

// Reading every configuration file and font cache takes milliseconds that the start of the
// toolkit (the display's connection, its plugins) can cover; the toolkit then finds it read.
EarlyFonts::EarlyFonts() : reader_([] { FcInit(); }) {}

void EarlyFonts::wait()
{
    if (reader_.joinable())
        reader_.join();
}

void applyClientLook(QApplication &app, EarlyFonts *fonts)
{
    // The style the workstation chose, with its tool bars' arrows read as PNG.
    QApplication::setStyle(new ClientStyle(QApplication::style()->name()));
    if (fonts)
        fonts->wait();
    // Grid widths are laid out for 8-point text.
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
    QFile style(QStringLiteral(":/style.qss"));
    if (style.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(style.readAll()));
}

namespace {
ClientSetup settled(const QString &programFolder, bool kiosk, const ClientConfig &config)
{
    ClientSetup setup = clientSetup(programFolder, buildFileVersion(), kiosk, config);
    // An update that the last run installed (or a crash cut short) is settled before anything starts.
    settlePendingInstall(setup.programFolder);
    return setup;
}
} // namespace

Client::Client(const QString &programFolder, bool kiosk, const ClientConfig &config)
    : setup(settled(programFolder, kiosk, config)), messages(setup.caption),
      window(setup, messages, defaultDatabaseFactory(setup.programFolder, ServerDeadlines{}, sqlServerDriverOf(config)),
             defaultDatabaseFactory(setup.programFolder, kConnectionTestDeadlines, sqlServerDriverOf(config)))
{
    qCInfo(logStart).noquote() << "start:" << setup.caption << "in" << setup.programFolder
                               << (setup.kiosk ? "(exam session)" : "(desktop)");
}

void Client::show()
{
    // The geometry first, for desktops whose window manager does not maximise.
    window.setGeometry(window.screen()->availableGeometry());
    if (setup.kiosk)
        window.showFullScreen();
    else
        window.showMaximized();
}
