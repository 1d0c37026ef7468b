#include "connection_options_window.h"

#include "data/credentials_file.h"
#include "data/error_report.h"
#include "ui/message_box.h"
#include "ui/server_wait.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ConnectionOptionsWindow::ConnectionOptionsWindow(const QString &programFolder, Messenger &messenger,
                                                 DatabaseWorker &database, DatabaseFactory testFactory, QWidget *parent)
    : QDialog(parent), programFolder_(programFolder), messenger_(messenger), database_(database),
      factory_(std::move(testFactory))
{
    setObjectName(QStringLiteral("connectionOptionsWindow"));
    setWindowTitle(QStringLiteral("Настройки подключения"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    testConnectionButton = new QPushButton(QStringLiteral("Проверить подключение"), this);
    testConnectionButton->setObjectName(QStringLiteral("testConnectionButton"));
    cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    settings_ = new QLabel(this);
    settings_->setObjectName(QStringLiteral("connectionSettingsLabel"));
    settings_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // As wide as its button's text and its own title need, and no wider.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 10, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(settings_);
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

void ConnectionOptionsWindow::showEvent(QShowEvent *event)
{
    // The file as it stands when the window opens; its faults are said when it is tested.
    const Result<Credentials> read = readCredentials(programFolder_);
    showSettings(read ? std::optional(*read) : std::nullopt);
    QDialog::showEvent(event);
}

void ConnectionOptionsWindow::showSettings(const std::optional<Credentials> &credentials)
{
    settings_->setText(credentials ? describe(connectionSettings(*credentials))
                                   : QStringLiteral("Файл Student.cert не прочитан"));
}

void ConnectionOptionsWindow::testConnection()
{
    // The credentials file as it stands now; exactly one message whatever happens.
    const Result<Credentials> credentials = loadCredentials(programFolder_);
    showSettings(credentials ? std::optional(*credentials) : std::nullopt);
    if (!credentials) {
        messenger_.error(describe(credentials.failure()));
        return;
    }
    awaitServer(
        database_, this,
        std::make_shared<ServerWait>(this, nullptr, std::initializer_list<QObject *>{testConnectionButton}),
        [factory = factory_, credentials = *credentials](MainConnection &) {
            return probeConnection(factory, credentials);
        },
        [this](const Status &proven) {
            if (proven)
                messenger_.information(QStringLiteral("Подключение прошло успешно."));
            else
                messenger_.error(describe(proven.failure()));
        });
}
