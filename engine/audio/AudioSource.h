// AudioSource: plays clips on its scene object, one at a time on a mixer channel of its own,
// plus any number of overlaid one-shots.
//
//   play()         starts the clip from the beginning; whatever this source played stops.
//   playOneShot()  lays a clip over whatever plays, at volume * scale; does not touch clip().
//   stop()         stops the clip and this source's one-shots.
//
// Callbacks: awake() takes a channel (opening the audio device on first use); onDisable()
// stops the source. A disabled source ignores play() and playOneShot() but keeps its clip,
// volume and loop flag. Volume changes apply at once, also to the clip that plays.
// A source that streams (music) plays its clips from their files through the mixer's one music
// stream (see AudioDevice.h) and never holds their samples; its one-shots do not stream.
// Without an audio device everything works the same but nothing is heard; isPlaying() follows
// the clip's length either way, so game logic does not depend on the device.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <cstdint>

namespace nj {

class AudioSource : public Component {
public:
    const AudioClipRef& clip() const { return clip_; }
    void setClip(AudioClipRef clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    int priority() const { return priority_; }
    void setPriority(int priority) { priority_ = priority; }
    bool streams() const { return stream_; }
    void setStreams(bool streams) { stream_ = streams; }

    void play();
    void playOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
    void stop();
    /// The clip started by play() is still sounding (always, once a looping clip started).
    bool isPlaying() const;

    /// The mixer channel, -1 while silent or once the device it came from has closed.
    int channel() const;

    void awake() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(TypeInfo<AudioSource>& t);

private:
    void applyVolume() const;

    AudioClipRef clip_;
    float volume_ = 1.0f; ///< 0..1, linear
    bool loop_ = false;   ///< play() repeats the clip until stopped
    int priority_ = 128;  ///< 0 most important .. 256 least; decides which one-shot gives way
    bool stream_ = false; ///< play() streams the clip from its file (long music) instead of loading its samples
    int channel_ = -1;
    std::uint64_t channelGeneration_ = 0; ///< AudioDevice::generation() when channel_ was taken
    bool playing_ = false;
    double startedAt_ = 0; ///< real seconds, Time::unscaledTime() at play()
};

} // namespace nj
