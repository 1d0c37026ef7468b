#pragma once
// The whole client on an application object: its look, its records and its windows.

#include "main_window.h"
#include "ui/message_box.h"

class QApplication;

// 8-point text and the style sheet, for every window.
void applyClientLook(QApplication &app);

class Client
{
public:
    explicit Client(const QString &programFolder);
    // Maximised.
    void show();

    ClientSetup setup;
    MessageBox messages;
    MainWindow window;
};
