#pragma once
// TFormOptionStudentZORAX_WEB, "Настройки подключения": tests the connection that the
// credentials file describes.

#include "connection.h"

#include <QDialog>

class QPushButton;

class TFormOptionStudentZORAX_WEB : public QDialog
{
    Q_OBJECT
public:
    // messenger: the window's own message component; it outlives the window.
    TFormOptionStudentZORAX_WEB(SessionState &state, Messenger &messenger, DatabaseFactory testFactory,
                                QWidget *parent = nullptr);

    QPushButton *oSkinButtonTestConnection = nullptr;
    QPushButton *oSkinButtonCancel = nullptr;

private:
    void oSkinButtonTestConnectionClick();

    ConnectionTest test_;
};
