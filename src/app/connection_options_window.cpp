#include "connection_options_window.h"

#include <QGuiApplication>
#include <QPushButton>

ConnectionOptionsWindow::ConnectionOptionsWindow(SessionState &state, Messenger &messenger,
                                                         DatabaseFactory testFactory, QWidget *parent)
    : QDialog(parent), test_(state, messenger, std::move(testFactory))
{
    setObjectName(QStringLiteral("connectionOptionsWindow"));
    setWindowTitle(QStringLiteral("Настройки подключения"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(170, 66);

    testConnectionButton = new QPushButton(QStringLiteral("Проверить подключение"), this);
    testConnectionButton->setObjectName(QStringLiteral("testConnectionButton"));
    testConnectionButton->setGeometry(8, 10, 155, 25);
    cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(8, 41, 75, 25);

    connect(testConnectionButton, &QPushButton::clicked, this,
            &ConnectionOptionsWindow::testConnection);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ConnectionOptionsWindow::testConnection()
{
    // The wait for a server is bounded by the login time-out; show that something happens.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    test_.run();
    QGuiApplication::restoreOverrideCursor();
}
