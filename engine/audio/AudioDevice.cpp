#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <vector>

namespace nj {
namespace {

enum class State { Untried, Open, Silent };

struct OneShotSlot {
    const void* owner = nullptr;
    int priority = 0;
    std::uint64_t startedAt = 0; ///< order of starting, for "oldest first"
};

struct Device {
    State state = State::Untried;
    std::uint64_t generation = 0;
    std::vector<bool> reservedInUse; ///< source channels 0..n-1
    std::vector<OneShotSlot> pool;   ///< channels n..n+oneShotChannels-1
    std::uint64_t oneShotCounter = 0;
    const void* streamOwner = nullptr;
    bool silenced = false;
};

Device& device() {
    static Device d;
    return d;
}

int reservedCount() { return int(device().reservedInUse.size()); }

// Sources own the low channel numbers; the pool sits above them and moves up as sources are added.
void layOutChannels() {
    Mix_AllocateChannels(reservedCount() + AudioDevice::oneShotChannels);
    Mix_ReserveChannels(reservedCount());
}

/// The channels play on unheard (one-shots end, loops keep their place); the master volume does
/// not reach the music stream, which is paused instead.
void applySilence(bool silenced) {
    Mix_MasterVolume(silenced ? 0 : MIX_MAX_VOLUME);
    if (silenced)
        Mix_PauseMusic();
    else
        Mix_ResumeMusic();
}

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

/// ALSA prints every step of a failed device search to stderr (eight lines on a machine without
/// a sound card, headless runs included); whether a device opened is ours to say, in one line.
/// SDL loads the same shared library later and so shares the handler. The library stays loaded.
void quietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return; // no ALSA here: nothing to quiet
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignoreAlsaMessage);
}

} // namespace

bool AudioDevice::open() {
    Device& d = device();
    if (d.state != State::Untried) return d.state == State::Open;
    d.state = State::Silent;
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warn("Audio: no audio device (", SDL_GetError(), "); the game runs silent");
        return false;
    }
    if (Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::warn("Audio: no audio device (", Mix_GetError(), "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    d.state = State::Open;
    ++d.generation;
    d.pool.assign(oneShotChannels, {});
    layOutChannels();
    if (d.silenced) applySilence(true); // away before the device opened
    return true;
}

void AudioDevice::keepSilent() {
    if (device().state == State::Untried) device().state = State::Silent;
}

bool AudioDevice::available() { return device().state == State::Open; }

void AudioDevice::shutdown() {
    Device& d = device();
    if (d.state == State::Open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_MasterVolume(MIX_MAX_VOLUME); // the mixer keeps it across a close
        AudioClip::releaseMixerData();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    d.state = State::Untried;
    d.reservedInUse.clear();
    d.pool.clear();
    d.streamOwner = nullptr;
    d.silenced = false;
}

std::uint64_t AudioDevice::generation() { return device().generation; }

int AudioDevice::acquireChannel() {
    if (!available()) return -1;
    Device& d = device();
    for (int c = 0; c < reservedCount(); ++c) {
        if (!d.reservedInUse[std::size_t(c)]) {
            d.reservedInUse[std::size_t(c)] = true;
            return c;
        }
    }
    // A new reserved channel takes the pool's lowest channel (its one-shot is cut) and the pool
    // gains one at the top, so the pool's bookkeeping moves down by one slot.
    const int channel = reservedCount();
    Mix_HaltChannel(channel);
    d.pool.erase(d.pool.begin());
    d.pool.push_back({});
    d.reservedInUse.push_back(true);
    layOutChannels();
    return channel;
}

void AudioDevice::releaseChannel(int channel) {
    if (!available() || channel < 0 || channel >= reservedCount()) return;
    Mix_HaltChannel(channel);
    device().reservedInUse[std::size_t(channel)] = false;
}

int AudioDevice::channelsInUse() {
    const auto& inUse = device().reservedInUse;
    return int(std::count(inUse.begin(), inUse.end(), true));
}

int AudioDevice::oneShotChannel(int priority, const void* owner) {
    if (!available()) return -1;
    Device& d = device();
    int chosen = -1;
    for (int i = 0; i < oneShotChannels; ++i) {
        if (!Mix_Playing(reservedCount() + i)) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) {
        for (int i = 0; i < oneShotChannels; ++i) {
            const OneShotSlot& s = d.pool[std::size_t(i)];
            if (s.priority < priority) continue;
            if (chosen < 0) {
                chosen = i;
                continue;
            }
            const OneShotSlot& best = d.pool[std::size_t(chosen)];
            if (s.priority > best.priority || (s.priority == best.priority && s.startedAt < best.startedAt)) chosen = i;
        }
        if (chosen < 0) return -1;
        Mix_HaltChannel(reservedCount() + chosen);
    }
    d.pool[std::size_t(chosen)] = {owner, priority, ++d.oneShotCounter};
    return reservedCount() + chosen;
}

void AudioDevice::stopOneShots(const void* owner) {
    if (!available()) return;
    Device& d = device();
    for (int i = 0; i < oneShotChannels; ++i) {
        if (d.pool[std::size_t(i)].owner == owner) {
            Mix_HaltChannel(reservedCount() + i);
            d.pool[std::size_t(i)].owner = nullptr;
        }
    }
}

void AudioDevice::playStream(const void* owner, Mix_Music* stream, bool loop, int volume) {
    if (!available() || !stream) return;
    device().streamOwner = owner;
    Mix_PlayMusic(stream, loop ? -1 : 0);
    Mix_VolumeMusic(volume);
    if (device().silenced) Mix_PauseMusic(); // playing starts a paused stream again
}

void AudioDevice::setSilenced(bool silenced) {
    Device& d = device();
    if (d.silenced == silenced) return;
    d.silenced = silenced;
    if (available()) applySilence(silenced);
}

bool AudioDevice::silenced() { return device().silenced; }

void AudioDevice::setStreamVolume(const void* owner, int volume) {
    if (available() && owner && device().streamOwner == owner) Mix_VolumeMusic(volume);
}

void AudioDevice::stopStream(const void* owner) {
    if (!available() || !owner || device().streamOwner != owner) return;
    Mix_HaltMusic();
    device().streamOwner = nullptr;
}

} // namespace nj
