#include "vlc_library.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QMutex>

#include <dlfcn.h>

#include <memory>

QString installedVlcLibrary()
{
    return QStringLiteral(QUIZ_LIBVLC_PATH);
}

namespace {

template <class F> bool resolve(void *handle, const char *name, F &function, QString &missing)
{
    function = reinterpret_cast<F>(dlsym(handle, name));
    if (!function)
        missing = QString::fromLatin1(name);
    return function != nullptr;
}

std::unique_ptr<VlcLibrary> open(const QString &path)
{
    if (!path.startsWith(u'/')) {
        qWarning().noquote() << "media: libVLC is only taken by an absolute path, not" << path;
        return nullptr;
    }
    // Never closed: libVLC's threads and modules may outlive any one player.
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qWarning().noquote() << "media: libVLC did not load:" << QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    auto library = std::make_unique<VlcLibrary>();
    VlcLibrary &l = *library;
    QString missing;
    const bool complete = resolve(handle, "libvlc_new", l.newInstance, missing) &&
                          resolve(handle, "libvlc_release", l.release, missing) &&
                          resolve(handle, "libvlc_media_new_path", l.mediaNewPath, missing) &&
                          resolve(handle, "libvlc_media_release", l.mediaRelease, missing) &&
                          resolve(handle, "libvlc_media_player_new", l.playerNew, missing) &&
                          resolve(handle, "libvlc_media_player_release", l.playerRelease, missing) &&
                          resolve(handle, "libvlc_media_player_set_media", l.setMedia, missing) &&
                          resolve(handle, "libvlc_media_player_play", l.play, missing) &&
                          resolve(handle, "libvlc_media_player_set_pause", l.setPause, missing) &&
                          resolve(handle, "libvlc_media_player_stop", l.stop, missing) &&
                          resolve(handle, "libvlc_media_player_is_playing", l.isPlaying, missing) &&
                          resolve(handle, "libvlc_media_player_get_state", l.state, missing) &&
                          resolve(handle, "libvlc_media_player_is_seekable", l.isSeekable, missing) &&
                          resolve(handle, "libvlc_media_player_get_time", l.time, missing) &&
                          resolve(handle, "libvlc_media_player_set_time", l.setTime, missing) &&
                          resolve(handle, "libvlc_media_player_get_length", l.length, missing) &&
                          resolve(handle, "libvlc_audio_get_volume", l.volume, missing) &&
                          resolve(handle, "libvlc_audio_set_volume", l.setVolume, missing) &&
                          resolve(handle, "libvlc_media_player_event_manager", l.eventManager, missing) &&
                          resolve(handle, "libvlc_event_attach", l.attach, missing) &&
                          resolve(handle, "libvlc_event_detach", l.detach, missing);
    if (!complete) {
        qWarning().noquote() << "media:" << path << "is not a libVLC 3: it has no" << missing;
        return nullptr;
    }
    return library;
}

} // namespace

const VlcLibrary *vlcLibrary(const QString &path)
{
    // One attempt a path: a library that failed is not tried again at every click.
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const VlcLibrary>> opened;
    QMutexLocker locker(&mutex);
    auto found = opened.find(path);
    if (found == opened.end())
        found = opened.insert(path, open(path));
    return found->get();
}
