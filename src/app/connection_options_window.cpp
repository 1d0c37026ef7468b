#include "connection_options_window.h"

#include "data/credentials_file.h"
#include "data/error_report.h"
#include "ui/message_box.h"
#include "ui/server_wait.h"

#include <QEvent>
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
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    testConnectionButton = new QPushButton(this);
    testConnectionButton->setObjectName(QStringLiteral("testConnectionButton"));
    cancelButton = new QPushButton(this);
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
    titleRoom_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout->addSpacerItem(titleRoom_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    retranslate();

    connect(testConnectionButton, &QPushButton::clicked, this, &ConnectionOptionsWindow::testConnection);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ConnectionOptionsWindow::retranslate()
{
    setWindowTitle(tr("Настройки подключения"));
    testConnectionButton->setText(tr("Проверить подключение"));
    cancelButton->setText(tr("Отмена"));
    titleRoom_->changeSize(titleBarWidth(this, windowTitle()) - 16, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout()->invalidate();
    if (isVisible())
        showSettings(shownCredentials_);
}

void ConnectionOptionsWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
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
    shownCredentials_ = credentials;
    settings_->setText(credentials ? describe(connectionSettings(*credentials)) : tr("Файл Student.cert не прочитан"));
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
                messenger_.information(tr("Подключение прошло успешно."));
            else
                messenger_.error(describe(proven.failure()));
        });
}
