// The audio device and SDL_mixer's channels. The app opens it once at start-up, before the first
// scene (otherwise the first audio source created opens it); when no device can be opened the game runs silent after one log line, and every
// audio call simply does nothing.
//
// Channels: every audio source owns one reserved channel for its play(); one-shots share a pool
// of further channels. When the pool is full, a one-shot takes the channel of the least
// important one-shot playing (highest priority number; the oldest of equals), but only from a
// source no more important than itself.
//
// Streams: the mixer has one music stream, read from its file as it plays; the source that
// started it last owns it, and another source starting one takes it over.
#pragma once

#include <cstdint>

typedef struct _Mix_Music Mix_Music;

namespace nj {

class AudioDevice {
public:
    static constexpr int sampleRate = 44100;
    static constexpr int oneShotChannels = 16;

    /// Opens the device if not yet tried; true when sound can be heard.
    static bool open();
    /// Never opens a device: every audio call stays silent until shutdown() (the level checker,
    /// which plays levels no one hears, many times faster than real time).
    static void keepSilent();
    /// True once opened successfully (does not try to open).
    static bool available();
    /// Closes the device and frees every clip's mixer data. The next open() tries again
    /// (tests that switch audio drivers; app exit).
    static void shutdown();
    /// Counts opens, so a clip can tell its mixer data belongs to a closed device.
    static std::uint64_t generation();

    /// A channel of its own for a source; -1 when silent.
    static int acquireChannel();
    static void releaseChannel(int channel);
    /// Reserved channels held by live sources now (0 while silent).
    static int channelsInUse();

    /// A pool channel for a one-shot from a source of `priority` (0 most important .. 256),
    /// halting what played there if it had to be taken; -1 when none may be used.
    static int oneShotChannel(int priority, const void* owner);
    /// Halts the one-shots that `owner` started.
    static void stopOneShots(const void* owner);

    /// Plays `stream` for `owner` at `volume` (0..MIX_MAX_VOLUME), from the start, once or
    /// looped; whatever streamed before stops. Nothing while silent.
    static void playStream(const void* owner, Mix_Music* stream, bool loop, int volume);
    /// Sets the stream's volume if `owner` owns it.
    static void setStreamVolume(const void* owner, int volume);
    /// Halts the stream if `owner` owns it.
    static void stopStream(const void* owner);

    /// Silences every channel and pauses the stream (the game out of the player's sight), or
    /// brings them back. Sounds started meanwhile stay unheard; a stream started meanwhile
    /// waits paused. Set before the device opens, it holds from the open; shutdown() ends it.
    static void setSilenced(bool silenced);
    static bool silenced();
};

} // namespace nj
