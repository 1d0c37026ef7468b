#include "vlc_player.h"
#include "vlc_library.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QThread>

#include <vector>

VlcPlayer::VlcPlayer(QStringList options, QObject *parent)
    : VlcPlayer(std::move(options), installedVlcLibrary(), parent)
{
}

VlcPlayer::VlcPlayer(QStringList options, QString library, QObject *parent)
    : QObject(parent), options_(std::move(options)), library_(std::move(library))
{
}

VlcPlayer::~VlcPlayer()
{
    if (player_) {
        libvlc_event_manager_t *events = vlc_->eventManager(player_);
        for (libvlc_event_type_t type :
             {libvlc_MediaPlayerEndReached, libvlc_MediaPlayerTimeChanged, libvlc_MediaPlayerLengthChanged})
            vlc_->detach(events, type, &VlcPlayer::onEvent, this);
        vlc_->stop(player_);
        vlc_->playerRelease(player_);
    }
    if (instance_)
        vlc_->release(instance_);
}

bool VlcPlayer::ensurePlayer()
{
    if (player_)
        return true;
    if (failed_)
        return false;
    vlc_ = vlcLibrary(library_);
    if (!vlc_) {
        failed_ = true; // the reason is in the log already
        return false;
    }
    std::vector<QByteArray> bytes;
    std::vector<const char *> argv;
    for (const QString &option : options_)
        bytes.push_back(option.toUtf8());
    bytes.push_back(QByteArrayLiteral("--no-video")); // no picture: the window shows none
    bytes.push_back(QByteArrayLiteral("--quiet"));
    for (const QByteArray &b : bytes)
        argv.push_back(b.constData());
    instance_ = vlc_->newInstance(int(argv.size()), argv.data());
    if (!instance_) {
        failed_ = true; // libVLC or its plugins are missing: nothing plays
        return false;
    }
    player_ = vlc_->playerNew(instance_);
    if (!player_) {
        failed_ = true;
        return false;
    }
    libvlc_event_manager_t *events = vlc_->eventManager(player_);
    for (libvlc_event_type_t type :
         {libvlc_MediaPlayerEndReached, libvlc_MediaPlayerTimeChanged, libvlc_MediaPlayerLengthChanged})
        vlc_->attach(events, type, &VlcPlayer::onEvent, this);
    return true;
}

void VlcPlayer::onEvent(const libvlc_event_t *event, void *self)
{
    // A libVLC thread: only queue the news for the user-interface thread.
    QPointer<VlcPlayer> player(static_cast<VlcPlayer *>(self));
    switch (event->type) {
    case libvlc_MediaPlayerEndReached:
        QMetaObject::invokeMethod(
            player,
            [player] {
                if (player)
                    Q_EMIT player->endReached();
            },
            Qt::QueuedConnection);
        break;
    case libvlc_MediaPlayerTimeChanged: {
        // The event is valid only during the callback, so the number is copied into the queued
        // lambda.
        const qint64 t = event->u.media_player_time_changed.new_time;
        QMetaObject::invokeMethod(
            player,
            [player, t] {
                if (player)
                    Q_EMIT player->timeChanged(t);
            },
            Qt::QueuedConnection);
        break;
    }
    case libvlc_MediaPlayerLengthChanged: {
        const qint64 l = event->u.media_player_length_changed.new_length;
        QMetaObject::invokeMethod(
            player,
            [player, l] {
                if (player)
                    Q_EMIT player->lengthChanged(l);
            },
            Qt::QueuedConnection);
        break;
    }
    default:
        break;
    }
}

VlcPlayer::State VlcPlayer::state() const
{
    if (!player_)
        return State::NotInitialised;
    switch (vlc_->state(player_)) {
    case libvlc_NothingSpecial:
        return State::NothingSpecial;
    case libvlc_Opening:
        return State::Opening;
    case libvlc_Buffering:
        return State::Buffering;
    case libvlc_Playing:
        return State::Playing;
    case libvlc_Paused:
        return State::Paused;
    case libvlc_Stopped:
        return State::Stopped;
    case libvlc_Ended:
        return State::Ended;
    case libvlc_Error:
        return State::Error;
    }
    return State::Error;
}

Status VlcPlayer::play(const QString &path)
{
    if (!ensurePlayer())
        return Failure(OutcomeCode::MediaPlayerUnavailable);
    libvlc_media_t *media = vlc_->mediaNewPath(instance_, QFile::encodeName(path).constData());
    if (!media)
        return Failure(OutcomeCode::MediaFileNotOpened, {path});
    vlc_->setMedia(player_, media);
    vlc_->mediaRelease(media);
    if (vlc_->play(player_) != 0)
        return Failure(OutcomeCode::MediaFileNotOpened, {path});
    return Done{};
}

void VlcPlayer::pause()
{
    if (state() == State::Playing)
        vlc_->setPause(player_, 1);
}

void VlcPlayer::resume()
{
    if (state() == State::Paused)
        vlc_->play(player_);
}

void VlcPlayer::stop()
{
    if (!player_)
        return;
    vlc_->stop(player_);
    // libvlc_media_player_stop returns when stopped in libVLC 3; the wait is for older ones,
    // and bounded so that a stuck output cannot freeze the window.
    QElapsedTimer waited;
    waited.start();
    while (vlc_->isPlaying(player_) && waited.elapsed() < 5000)
        QThread::msleep(10);
}

int VlcPlayer::volume() const
{
    return player_ ? vlc_->volume(player_) : -1;
}

void VlcPlayer::setVolume(int percent)
{
    if (player_ && percent >= 0 && percent <= 200)
        vlc_->setVolume(player_, percent);
}

bool VlcPlayer::isSeekable() const
{
    return player_ && vlc_->isSeekable(player_) > 0;
}

qint64 VlcPlayer::time() const
{
    return player_ ? vlc_->time(player_) : 0;
}

qint64 VlcPlayer::length() const
{
    return player_ ? vlc_->length(player_) : 0;
}

void VlcPlayer::setTime(qint64 ms)
{
    if (!player_)
        return;
    vlc_->setTime(player_, ms);
    if (state() != State::Playing)
        Q_EMIT timeChanged(ms);
}
