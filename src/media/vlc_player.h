#pragma once
// A small owner of a libVLC instance and media player. The library, the instance and the player
// are all made on the first play, with the options given; libVLC's events reach the
// user-interface thread as signals, and nothing touches the player from libVLC's own threads
// (a stop inside an event callback deadlocks).

#include "records/result.h"

#include <QObject>
#include <QStringList>

struct libvlc_instance_t;
struct libvlc_media_player_t;
struct libvlc_event_t;
struct VlcLibrary;

// Where the build found libVLC: an absolute path, so that neither the environment nor the
// working folder chooses which code plays.
QString installedVlcLibrary();

class VlcPlayer : public QObject
{
    Q_OBJECT
public:
    enum class State { NotInitialised, NothingSpecial, Opening, Buffering, Playing, Paused, Stopped, Ended, Error };

    // options: libVLC arguments, e.g. {"--aout=dummy"}; video never goes to a visible window.
    explicit VlcPlayer(QStringList options = {}, QObject *parent = nullptr);
    // library: the absolute path of libVLC, opened at the first play.
    VlcPlayer(QStringList options, QString library, QObject *parent = nullptr);
    ~VlcPlayer() override;

    State state() const;
    // Plays a file from its beginning; fails when libVLC or the file cannot be opened.
    Status play(const QString &path);
    void pause();  // when playing
    void resume(); // when paused
    // Stops and waits, in 10 ms steps, until the player no longer plays.
    void stop();
    int volume() const; // percent; -1 without a player
    // Values outside 0..200 are not applied.
    void setVolume(int percent);
    bool isSeekable() const;
    qint64 time() const;   // ms
    qint64 length() const; // ms
    // Seeks; while not playing the new time is reported at once.
    void setTime(qint64 ms);

Q_SIGNALS:
    void lengthChanged(qint64 ms);
    void timeChanged(qint64 ms);
    void endReached();

private:
    static void onEvent(const libvlc_event_t *event, void *self);
    bool ensurePlayer();

    QStringList options_;
    QString library_;
    const VlcLibrary *vlc_ = nullptr;
    libvlc_instance_t *instance_ = nullptr;
    libvlc_media_player_t *player_ = nullptr;
    bool failed_ = false;
};
