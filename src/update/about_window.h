#pragma once
// AboutWindow, "О программе": who made the program, its version, where updates come from,
// how much of an update has arrived, and "Установить обновление".

#include "records/messenger.h"
#include "records/records.h"
#include "updater.h"

#include <QDialog>

#include <functional>

class QPushButton;
class VerticalGrid;

struct UpdateSettings
{
    QString company;
    QString url; // the update information
    QByteArray publicKey;
    QString programFolder;
    std::function<void()> restart; // starts the program anew and ends this one
    // Whether a student is signed in: then no update may be installed.
    std::function<bool()> studentSignedIn = {};
    // The exam session: nothing is installed from this window, and the button says so.
    bool off = false;
    // dpkg's database: where a package installed the program, the package manager updates it.
    QString packageDatabase = kDpkgDatabase;
    // Why the workstation's settings turn updates off (a bad key or address): said, and nothing
    // fetched. Empty when they do not.
    QString settingsProblem = {};
};

class AboutWindow : public QDialog
{
    Q_OBJECT
public:
    AboutWindow(const FileVersion &version, Messenger &messenger, UpdateSettings settings, QWidget *parent = nullptr);

    // Starts the update and returns: its end is told when it comes, the window answering meanwhile.
    void installUpdate();
    QString progress() const;

    VerticalGrid *infoGrid = nullptr;
    QPushButton *updateButton = nullptr;
    QPushButton *closeButton = nullptr;

    // Closing the window in any way stops an update that is running: nothing is installed.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void showVersion();
    void updateFinished(const Updater::Ending &ending);

    FileVersion version_;
    Messenger &messenger_;
    UpdateSettings settings_;
    QString offReason_; // why this window installs nothing here, or empty
    QString package_;   // the package that installed the program folder, or empty
    Updater *running_ = nullptr;
};

// The version as the caption shows it: low 8 bits of each number.
QString shownVersion(const FileVersion &version);
