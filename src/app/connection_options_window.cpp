#include "connection_options_window.h"

#include "ui/message_box.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ConnectionOptionsWindow::ConnectionOptionsWindow(const QString &programFolder, Messenger &messenger,
                                                 DatabaseFactory testFactory, QWidget *parent)
    : QDialog(parent), test_(programFolder, messenger, std::move(testFactory))
{
    setObjectName(QStringLiteral("connectionOptionsWindow"));
    setWindowTitle(QStringLiteral("Настройки подключения"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    testConnectionButton = new QPushButton(QStringLiteral("Проверить подключение"), this);
    testConnectionButton->setObjectName(QStringLiteral("testConnectionButton"));
    cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // As wide as its button's text and its own title need, and no wider.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 10, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(testConnectionButton);
    auto *row = new QHBoxLayout;
    row->addWidget(cancelButton);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addSpacerItem(
        new QSpacerItem(titleBarWidth(this, windowTitle()) - 16, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(testConnectionButton, &QPushButton::clicked, this, &ConnectionOptionsWindow::testConnection);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ConnectionOptionsWindow::testConnection()
{
    // The wait for a server is bounded by the login time-out; show that something happens.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    test_.run();
    QGuiApplication::restoreOverrideCursor();
}
