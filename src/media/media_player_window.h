#pragma once
// TFormMediaPlayer_WEB: the small always-on-top player of a question's audio and video parts.
// The file to play is the window's hint; the not-found text there means nothing to play.

#include "vlc_player.h"

#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;

inline const QString kMediaNotFound = QStringLiteral("Немогу воспроизвести файл. Файл не найден.");

// Milliseconds as "hh:mm:ss", hours modulo 24; a negative time shows 00:00:00.
QString formatMediaTime(qint64 ms);

class TFormMediaPlayer_WEB : public QWidget
{
    Q_OBJECT
public:
    // playerOptions: libVLC arguments (tests pass dummy outputs).
    explicit TFormMediaPlayer_WEB(QStringList playerOptions = {}, QWidget *parent = nullptr);

    QString hint() const { return hint_; }
    // The path to play and the caption to show (the media part's name).
    void setHint(const QString &path, const QString &caption);
    // The not-found state: hint and caption carry the text, both labels read 00:00:00.
    void setNotFound();

    void oSkinSpeedButtonStartClick();
    void oSkinSpeedButtonPauseClick();
    void oSkinSpeedButtonStopClick();
    void oSkinSpeedButtonVolumeUpClick();
    void oSkinSpeedButtonVolumeDownClick();

    VlcPlayer &player() { return player_; }

    QToolButton *oSkinSpeedButtonStart = nullptr;
    QToolButton *oSkinSpeedButtonPause = nullptr;
    QToolButton *oSkinSpeedButtonStop = nullptr;
    QToolButton *oSkinSpeedButtonVolumeUp = nullptr;
    QToolButton *oSkinSpeedButtonVolumeDown = nullptr;
    QLabel *cxLabelTotalTime = nullptr;
    QLabel *cxLabelCurrentTime = nullptr;
    QSlider *cxMediaTrackBar = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cxMediaTrackBarPropertiesChange(int position);

    VlcPlayer player_;
    QString hint_;
};
