/*
 * Plays a component's clip on a mixer channel taken in awake(), or through the device's one music
 * stream, and lays one-shots over it on pool channels. The playing state is kept apart from the
 * mixer: play() sets a flag and a start time before it looks for a channel, so isPlaying() goes by
 * the clock even when nothing is heard. Uses of the source's own channel go through channel(),
 * which turns a number from a closed device into -1.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace nj {

void AudioSource::describe(TypeInfo<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_);
    t.field("volume", &AudioSource::volume_);
    t.field("loop", &AudioSource::loop_);
    t.field("priority", &AudioSource::priority_);
    t.field("stream", &AudioSource::stream_);
    t.action("play", &AudioSource::play);
    t.action("stop", &AudioSource::stop);
}

namespace {
// The clamp comes before the scaling, so a loud one-shot tops out: volume 0.8 * scale 2 is 1.6,
// taken as 1, which gives MIX_MAX_VOLUME.
int mixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
} // namespace

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

int AudioSource::channel() const {
    // After a close and a new open the old number may belong to another source, so the generation
    // stored with it must still match.
    const bool live = channel_ >= 0 && AudioDevice::available() && AudioDevice::generation() == channelGeneration_;
    return live ? channel_ : -1;
}

void AudioSource::applyVolume() const {
    if (const int c = channel(); c >= 0) Mix_Volume(c, mixerVolume(volume_));
    AudioDevice::setStreamVolume(this, mixerVolume(volume_));
}

void AudioSource::play() {
    if (!isActiveAndEnabled() || !clip_) return;
    playing_ = true;
    startedAt_ = Time::unscaledTime();
    const int c = channel();
    if (c < 0) return;
    if (Mix_Music* stream = stream_ ? clip_->stream() : nullptr) {
        // An earlier clip may still play from its samples on the channel and would sound under the
        // stream.
        Mix_HaltChannel(c);
        AudioDevice::playStream(this, stream, loop_, mixerVolume(volume_));
        return;
    }
    // A clip that cannot stream (made in memory, its file gone) plays from its samples.
    AudioDevice::stopStream(this);
    if (Mix_Chunk* chunk = clip_->chunk()) {
        applyVolume();
        Mix_PlayChannel(c, chunk, loop_ ? -1 : 0);
    }
}

void AudioSource::playOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!isActiveAndEnabled() || !clip) return;
    Mix_Chunk* chunk = clip->chunk();
    if (!chunk) return;
    const int c = AudioDevice::oneShotChannel(priority_, this);
    if (c < 0) return;
    // Set for each one-shot, because a pool channel keeps the volume of whatever used it before.
    Mix_Volume(c, mixerVolume(volume_ * volumeScale));
    Mix_PlayChannel(c, chunk, 0);
}

void AudioSource::stop() {
    playing_ = false;
    if (const int c = channel(); c >= 0) Mix_HaltChannel(c);
    AudioDevice::stopStream(this);
    AudioDevice::stopOneShots(this);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip_) return false;
    // Nothing clears playing_ when a clip runs out; comparing the elapsed time with its length
    // ends it.
    return loop_ || Time::unscaledTime() - startedAt_ < clip_->seconds();
}

void AudioSource::awake() {
    AudioDevice::open();
    channel_ = AudioDevice::acquireChannel();
    channelGeneration_ = AudioDevice::generation();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    stop();
    // Passing channel() instead of channel_ keeps a number from a closed device from releasing a
    // channel of the device opened after it.
    AudioDevice::releaseChannel(channel());
    channel_ = -1;
}

} // namespace nj
