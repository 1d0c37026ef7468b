#pragma once
// The whole client on an application object: its look, its records and its windows.

#include "config/client_config.h"
#include "main_window.h"
#include "ui/message_box.h"

#include <thread>

class QApplication;

// The workstation's font configuration read on a thread of its own while the toolkit starts, so
// that the first window's text does not wait for it. Made before the application object; the
// look waits for it.
class EarlyFonts
{
public:
    EarlyFonts();
    ~EarlyFonts() { wait(); }
    EarlyFonts(const EarlyFonts &) = delete;
    EarlyFonts &operator=(const EarlyFonts &) = delete;
    void wait();

private:
    std::thread reader_;
};

// 8-point text and the style sheet, for every window; fonts: read beside the toolkit's start.
void applyClientLook(QApplication &app, EarlyFonts *fonts = nullptr);

class Client
{
public:
    // kiosk: the exam session's client. config: the workstation's settings.
    Client(const QString &programFolder, bool kiosk, const ClientConfig &config);
    // Maximised; full screen in the exam session.
    void show();

    ClientSetup setup;
    MessageBox messages;
    MainWindow window;
};
