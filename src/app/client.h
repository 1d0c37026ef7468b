#pragma once
// The whole client on an application object: its look, its records and its windows.

#include "config/client_config.h"
#include "main_window.h"
#include "ui/message_box.h"

class QApplication;

// 8-point text and the style sheet, for every window.
void applyClientLook(QApplication &app);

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
