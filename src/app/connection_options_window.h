#pragma once
// ConnectionOptionsWindow, "Настройки подключения": tests the connection that the
// credentials file describes.

#include "data/database_worker.h"

#include <QDialog>

class QLabel;
class QPushButton;

class ConnectionOptionsWindow : public QDialog
{
    Q_OBJECT
public:
    // messenger: the window's own message component; it outlives the window.
    // The test runs on database's thread, so that the window answers while the server is slow.
    ConnectionOptionsWindow(const QString &programFolder, Messenger &messenger, DatabaseWorker &database,
                            DatabaseFactory testFactory, QWidget *parent = nullptr);

    QPushButton *testConnectionButton = nullptr;
    QPushButton *cancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void testConnection();
    void showSettings(const std::optional<Credentials> &credentials); // none: the file was not read

    QLabel *settings_ = nullptr;
    class QSpacerItem *titleRoom_ = nullptr; // keeps the title whole
    std::optional<Credentials> shownCredentials_;

    QString programFolder_;
    Messenger &messenger_;
    DatabaseWorker &database_;
    DatabaseFactory factory_;
};
