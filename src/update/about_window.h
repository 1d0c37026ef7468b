#pragma once
// TFormAbout_WEB, "О программе": who made the program, its version, where updates come from,
// how much of an update has arrived, and "Установить обновление".

#include "app/records/messenger.h"
#include "app/records/records.h"

#include <QDialog>

#include <functional>

class QPushButton;
class VerticalGrid;

struct UpdateSettings
{
    QString company;
    QString url;       // the update information
    QByteArray publicKey;
    QString programFolder;
    std::function<void()> restart; // starts the program anew and ends this one
};

class TFormAbout_WEB : public QDialog
{
    Q_OBJECT
public:
    TFormAbout_WEB(const TFileVersion &version, Messenger &messenger, UpdateSettings settings, QWidget *parent = nullptr);

    void oSkinButtonUpdateClick();
    QString progress() const;

    VerticalGrid *oVG_About = nullptr;
    QPushButton *oSkinButtonUpdate = nullptr;
    QPushButton *closeButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override; // FormShow

private:
    TFileVersion version_;
    Messenger &messenger_;
    UpdateSettings settings_;
};

// The version as the caption shows it: low 8 bits of each number.
QString shownVersion(const TFileVersion &version);
