#pragma once
// libVLC opened at the first play rather than with the program: the window starts without it and
// its many modules, and a workstation without it still runs every test that has no sound.

#include <vlc/vlc.h>

#include <QString>

// The few libVLC calls the player makes, resolved from one loaded copy of the library.
struct VlcLibrary
{
    decltype(&libvlc_new) newInstance;
    decltype(&libvlc_release) release;
    decltype(&libvlc_media_new_path) mediaNewPath;
    decltype(&libvlc_media_release) mediaRelease;
    decltype(&libvlc_media_player_new) playerNew;
    decltype(&libvlc_media_player_release) playerRelease;
    decltype(&libvlc_media_player_set_media) setMedia;
    decltype(&libvlc_media_player_play) play;
    decltype(&libvlc_media_player_set_pause) setPause;
    decltype(&libvlc_media_player_stop) stop;
    decltype(&libvlc_media_player_is_playing) isPlaying;
    decltype(&libvlc_media_player_get_state) state;
    decltype(&libvlc_media_player_is_seekable) isSeekable;
    decltype(&libvlc_media_player_get_time) time;
    decltype(&libvlc_media_player_set_time) setTime;
    decltype(&libvlc_media_player_get_length) length;
    decltype(&libvlc_audio_get_volume) volume;
    decltype(&libvlc_audio_set_volume) setVolume;
    decltype(&libvlc_media_player_event_manager) eventManager;
    decltype(&libvlc_event_attach) attach;
    decltype(&libvlc_event_detach) detach;
};

// The library at path, opened once and kept for the life of the process; null when it does not
// open or lacks a call (the reason goes to the log).
const VlcLibrary *vlcLibrary(const QString &path);
