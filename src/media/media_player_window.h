#pragma once
// MediaPlayerWindow: the small always-on-top player of a question's audio and video parts.
// The file to play is the window's hint; the not-found text there means nothing to play.

#include "vlc_player.h"

#include <QCoreApplication>
#include <QString>
#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;

inline constexpr char kMediaNotFoundSource[] =
    QT_TRANSLATE_NOOP("MediaPlayerWindow", "Немогу воспроизвести файл. Файл не найден.");
// The not-found text in Russian; the window shows it in the current language.
inline const QString kMediaNotFound = QString::fromUtf8(kMediaNotFoundSource);

// Milliseconds as "hh:mm:ss", hours modulo 24; a negative time shows 00:00:00.
QString formatMediaTime(qint64 ms);

class MediaPlayerWindow : public QWidget
{
    Q_OBJECT
public:
    // playerOptions: libVLC arguments (tests pass dummy outputs). closeButton: a button that
    // closes the window, for a screen with no caption bars (the exam session); Escape always does.
    // vlcLibrary: the absolute path libVLC is opened from at the first play.
    explicit MediaPlayerWindow(QStringList playerOptions = {}, QWidget *parent = nullptr, bool closeButton = false,
                               const QString &vlcLibrary = installedVlcLibrary());

    QString hint() const { return hint_; }
    // The path to play and the caption to show (the media part's name).
    void setHint(const QString &path, const QString &caption);
    // The not-found state: hint and caption carry the text, both labels read 00:00:00.
    void setNotFound();

    void play();
    void pause();
    void stop();
    void raiseVolume();
    void lowerVolume();

    VlcPlayer &player() { return player_; }

    QToolButton *playButton = nullptr;
    QToolButton *pauseButton = nullptr;
    QToolButton *stopButton = nullptr;
    QToolButton *volumeUpButton = nullptr;
    QToolButton *volumeDownButton = nullptr;
    QToolButton *closeButton = nullptr; // only when asked for
    QLabel *totalTimeLabel = nullptr;
    QLabel *currentTimeLabel = nullptr;
    QSlider *trackSlider = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void seek(int position);

    VlcPlayer player_;
    QString hint_;
    bool notFound_ = false;
};
