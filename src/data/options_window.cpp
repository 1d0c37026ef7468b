/*
 * Builds a small fixed-size dialog with two buttons: one runs the connection test, the other
 * rejects the dialog. The test object is made with the window from the caller's state, messenger
 * and factory, and is used again at each click.
 */
#include "options_window.h"

#include <QGuiApplication>
#include <QPushButton>

TFormOptionStudentZORAX_WEB::TFormOptionStudentZORAX_WEB(SessionState &state, Messenger &messenger,
                                                         DatabaseFactory testFactory, QWidget *parent)
    : QDialog(parent), test_(state, messenger, std::move(testFactory))
{
    setObjectName(QStringLiteral("FormOptionStudentZORAX_WEB"));
    setWindowTitle(QStringLiteral("Настройки подключения"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Positions are absolute, so the size must follow the buttons: the lower one ends at 41 + 25 =
    // 66, the window's full height.
    setFixedSize(170, 66);

    oSkinButtonTestConnection = new QPushButton(QStringLiteral("Проверить подключение"), this);
    oSkinButtonTestConnection->setObjectName(QStringLiteral("oSkinButtonTestConnection"));
    oSkinButtonTestConnection->setGeometry(8, 10, 155, 25);
    oSkinButtonCancel = new QPushButton(QStringLiteral("Отмена"), this);
    oSkinButtonCancel->setObjectName(QStringLiteral("oSkinButtonCancel"));
    oSkinButtonCancel->setGeometry(8, 41, 75, 25);

    connect(oSkinButtonTestConnection, &QPushButton::clicked, this,
            &TFormOptionStudentZORAX_WEB::oSkinButtonTestConnectionClick);
    connect(oSkinButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormOptionStudentZORAX_WEB::oSkinButtonTestConnectionClick()
{
    // The wait for a server is bounded by the login time-out; show that something happens.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs on the window's own thread, so the dialog takes no input until it returns.
    test_.run();
    // Override cursors stack: this removes the one set above and leaves an outer one in force.
    QGuiApplication::restoreOverrideCursor();
}
