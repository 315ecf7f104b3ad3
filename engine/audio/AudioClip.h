// AudioClip: one sound loaded from an Ogg Vorbis or WAV file of the content
// ("Audio/ButtonClick.ogg"; the extension may be left off, and then the .ogg the build encodes is
// taken before a .wav). Clips are shared and cached by resource path for the whole run, so
// a scene reload does not read them again. Loading (checking the file) may happen on the
// scene-loading thread; the samples are read, and the mixer's chunk made, on the main loop the
// first time the clip is played, so a clip that never plays costs nothing. The clip then holds
// its samples once: the chunk plays them where they are, after they were turned into the
// device's format if the file was in another (a mono click on a stereo device). An Ogg Vorbis
// clip is decoded by the mixer, straight into a chunk of the device's format. A source that
// streams (music) reads a content clip from its file as it plays instead, and holds no samples.
//
// In a scene file a clip field is its resource path: "mainmenu": "Audio/MainMenu". A path that
// names no readable clip stops the load with an error naming the file and the JSON path.
#pragma once

#include "engine/core/FieldCodec.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace nj {

class AudioClip {
public:
    /// The cached clip for a resource path; nullptr (and `error` set) when it cannot be read.
    static std::shared_ptr<AudioClip> load(std::string_view resourcePath, std::string* error = nullptr);
    /// A clip from WAV bytes in memory (tests, generated sounds); nullptr when they are not a WAV.
    static std::shared_ptr<AudioClip> fromWav(std::vector<std::uint8_t> bytes, std::string name,
                                              std::string* error = nullptr);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; } ///< resource path, or the name given
    double seconds() const { return seconds_; }
    int channels() const { return channels_; }

    /// The mixer's copy; nullptr while the game is silent. Main loop only.
    Mix_Chunk* chunk();
    /// The mixer's stream of a content clip's file; nullptr while the game is silent, for a clip
    /// made from bytes in memory, or when the file no longer opens. Main loop only.
    Mix_Music* stream();
    /// Frees every clip's mixer copy and stream (the device is closing).
    static void releaseMixerData();

private:
    AudioClip() = default;

    /// The samples in the device's format, converted in place the first time they are not.
    bool toDeviceFormat();
    /// A clip from an Ogg Vorbis file's bytes: its channels and length from its headers; the
    /// mixer decodes the audio when the clip is first played.
    static std::shared_ptr<AudioClip> fromOgg(const std::vector<std::uint8_t>& bytes, std::string name,
                                              std::string* error);
    /// A clip from a file's bytes, Ogg Vorbis or WAV by their first bytes; the samples are kept
    /// only with `samples`.
    static std::shared_ptr<AudioClip> fromFile(std::vector<std::uint8_t> bytes, std::string name, bool samples,
                                               std::string* error);
    /// Reads a content clip's samples on its first play. False, with one log line, when the file
    /// no longer reads as the clip it was.
    bool readSamples();

    std::string name_;
    bool encoded_ = false;              ///< an Ogg Vorbis file: the mixer decodes it into its chunk
    std::filesystem::path file_;        ///< a content clip's file, read again on its first play
    std::vector<std::uint8_t> samples_; ///< interleaved, in sampleFormat_ at sampleRate_; empty until played
    int sampleRate_ = 0;                ///< Hz
    std::uint16_t sampleFormat_ = 0;    ///< SDL_AudioFormat
    int sampleChannels_ = 0;            ///< as stored: the device's once converted
    double seconds_ = 0;
    int channels_ = 0; ///< as the file has them
    Mix_Chunk* chunk_ = nullptr;
    std::uint64_t chunkGeneration_ = 0;
    Mix_Music* stream_ = nullptr;
    std::uint64_t streamGeneration_ = 0;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

template <> struct FieldCodec<AudioClipRef> {
    static void read(const nlohmann::json& j, AudioClipRef& out, FieldContext& ctx);
    static nlohmann::json write(const AudioClipRef& v);
};

} // namespace nj
