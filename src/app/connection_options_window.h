#pragma once
// ConnectionOptionsWindow, "Настройки подключения": tests the connection that the
// credentials file describes.

#include "data/connection.h"

#include <QDialog>

class QPushButton;

class ConnectionOptionsWindow : public QDialog
{
    Q_OBJECT
public:
    // messenger: the window's own message component; it outlives the window.
    ConnectionOptionsWindow(const QString &programFolder, Messenger &messenger, DatabaseFactory testFactory,
                            QWidget *parent = nullptr);

    QPushButton *testConnectionButton = nullptr;
    QPushButton *cancelButton = nullptr;

private:
    void testConnection();

    ConnectionTest test_;
};
