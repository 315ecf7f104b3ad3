#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>

namespace nj {
namespace {

// Every clip alive, so the device can free their mixer copies before it closes. Never destroyed:
// cached clips live until the process ends and must find the list still there when they go.
struct Registry {
    std::mutex mutex;
    std::vector<AudioClip*> live;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
};

Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

bool endsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

/// The clip's file: the path as given when it names its format, else the Ogg Vorbis file the
/// build encodes, else a WAV.
std::string withExtension(std::string_view path) {
    std::string p(path);
    if (endsWith(p, ".wav") || endsWith(p, ".ogg")) return p;
    if (Content::resolve(p + ".ogg")) return p + ".ogg";
    return p + ".wav";
}

bool isOgg(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 4 && std::equal(bytes.begin(), bytes.begin() + 4, "OggS");
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::fromWav(std::vector<std::uint8_t> bytes, std::string name, std::string* error) {
    SDL_AudioSpec wav;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &samples, &length)) {
        if (error) *error = std::string("not a readable WAV file (") + SDL_GetError() + ")";
        return nullptr;
    }
    const int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * std::max<int>(1, wav.channels);

    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    // The file's bytes go as soon as they are decoded: the samples are all a clip keeps.
    std::vector<std::uint8_t>().swap(bytes);
    clip->samples_.assign(samples, samples + length);
    SDL_FreeWAV(samples);
    clip->sampleRate_ = wav.freq;
    clip->sampleFormat_ = wav.format;
    clip->sampleChannels_ = wav.channels;
    clip->channels_ = wav.channels;
    clip->seconds_ = wav.freq > 0 ? double(length / Uint32(frameBytes)) / wav.freq : 0.0;
    std::lock_guard lock(registry().mutex);
    registry().live.push_back(clip.get());
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromOgg(const std::vector<std::uint8_t>& bytes, std::string name,
                                              std::string* error) {
    // The first page holds the identification header: "\x01vorbis", a version, the channels and
    // the rate. The last page's granule position is the stream's length in sample frames.
    const auto le = [&](std::size_t at, int count) {
        std::uint64_t v = 0;
        for (int i = count - 1; i >= 0; --i) v = v << 8 | bytes[at + std::size_t(i)];
        return v;
    };
    const std::size_t packet = bytes.size() > 27 ? 27 + std::size_t(bytes[26]) : bytes.size();
    const bool identified =
        packet + 16 <= bytes.size() && bytes[packet] == 1 &&
        std::equal(bytes.begin() + std::ptrdiff_t(packet) + 1, bytes.begin() + std::ptrdiff_t(packet) + 7, "vorbis");
    const int channels = identified ? bytes[packet + 11] : 0;
    const std::uint64_t rate = identified ? le(packet + 12, 4) : 0;
    std::uint64_t frames = 0;
    for (std::size_t at = bytes.size() >= 14 ? bytes.size() - 14 : 0; identified && at > 0; --at)
        if (bytes[at] == 'O' &&
            std::equal(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at) + 4, "OggS")) {
            frames = le(at + 6, 8);
            break;
        }
    if (channels < 1 || rate == 0 || frames == 0 || frames == ~std::uint64_t(0)) {
        if (error) *error = "not a readable Ogg Vorbis file (no Vorbis stream found in it)";
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->encoded_ = true;
    clip->channels_ = channels;
    clip->seconds_ = double(frames) / double(rate);
    std::lock_guard lock(registry().mutex);
    registry().live.push_back(clip.get());
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromFile(std::vector<std::uint8_t> bytes, std::string name, bool samples,
                                               std::string* error) {
    if (isOgg(bytes)) return fromOgg(bytes, std::move(name), error);
    auto clip = fromWav(std::move(bytes), std::move(name), error);
    if (clip && !samples) std::vector<std::uint8_t>().swap(clip->samples_);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::load(std::string_view resourcePath, std::string* error) {
    const std::string path = withExtension(resourcePath);
    {
        std::lock_guard lock(registry().mutex);
        if (auto it = registry().cache.find(path); it != registry().cache.end()) return it->second;
    }
    const auto file = Content::resolve(path);
    if (!file) {
        if (error) *error = "no audio clip \"" + path + "\" in the content";
        return nullptr;
    }
    // One read of the whole file: a stream iterator's byte at a time cost most of a scene's open.
    std::ifstream in(*file, std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(in ? std::size_t(std::max<std::streamoff>(0, in.tellg())) : 0);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) bytes.clear();
    // An Ogg file's header is read here, its audio decoded on the first play; a WAV is read
    // whole, which costs little.
    auto clip = fromFile(std::move(bytes), path, false, error);
    if (!clip) {
        if (error) *error = "audio clip \"" + path + "\" is " + *error;
        return nullptr;
    }
    // A scene names every clip it may play; most wait for a level or never play at all. The
    // file is read again for its samples the first time the clip plays.
    clip->file_ = *file;
    std::lock_guard lock(registry().mutex);
    // Two threads may race to read the same clip; the first one stored wins.
    return registry().cache.emplace(path, clip).first->second;
}

AudioClip::~AudioClip() {
    {
        std::lock_guard lock(registry().mutex);
        auto& live = registry().live;
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
    }
    const bool deviceOfOurs = AudioDevice::available();
    if (chunk_ && chunkGeneration_ == AudioDevice::generation() && deviceOfOurs) Mix_FreeChunk(chunk_);
    if (stream_ && streamGeneration_ == AudioDevice::generation() && deviceOfOurs) Mix_FreeMusic(stream_);
}

bool AudioClip::toDeviceFormat() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels)) return false;
    if (rate == sampleRate_ && format == sampleFormat_ && channels == sampleChannels_) return true;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, sampleFormat_, Uint8(sampleChannels_), sampleRate_, format, Uint8(channels), rate) < 0)
        return false;
    std::vector<std::uint8_t> converted(samples_.size() * std::size_t(std::max(1, cvt.len_mult)));
    std::copy(samples_.begin(), samples_.end(), converted.begin());
    cvt.buf = converted.data();
    cvt.len = int(samples_.size());
    if (SDL_ConvertAudio(&cvt) != 0) return false;
    converted.resize(std::size_t(cvt.len_cvt));
    converted.shrink_to_fit();
    samples_ = std::move(converted);
    sampleRate_ = rate;
    sampleFormat_ = format;
    sampleChannels_ = channels;
    return true;
}

bool AudioClip::readSamples() {
    if (!samples_.empty() || file_.empty()) return !samples_.empty();
    std::ifstream in(file_, std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(in ? std::size_t(std::max<std::streamoff>(0, in.tellg())) : 0);
    in.seekg(0);
    std::string error;
    const auto again = in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))
                           ? fromFile(std::move(bytes), name_, true, &error)
                           : nullptr;
    if (!again || again->seconds_ != seconds_ || again->channels_ != channels_) {
        Log::warn("audio clip \"", name_, "\" changed or went since it was loaded; it stays silent");
        file_.clear(); // said once
        return false;
    }
    samples_ = std::move(again->samples_);
    sampleRate_ = again->sampleRate_;
    sampleFormat_ = again->sampleFormat_;
    sampleChannels_ = again->sampleChannels_;
    return true;
}

Mix_Chunk* AudioClip::chunk() {
    if (!AudioDevice::available()) return nullptr;
    if (chunk_ && chunkGeneration_ == AudioDevice::generation()) return chunk_;
    if (encoded_) {
        // The mixer decodes the file into a chunk of its own, in the device's format.
        chunk_ = file_.empty() ? nullptr : Mix_LoadWAV_RW(SDL_RWFromFile(file_.string().c_str(), "rb"), 1);
        chunkGeneration_ = AudioDevice::generation();
        if (!chunk_ && !file_.empty()) {
            Log::warn("audio clip \"", name_, "\" changed or went since it was loaded; it stays silent (",
                      Mix_GetError(), ")");
            file_.clear(); // said once
        }
        return chunk_;
    }
    if (!readSamples()) return nullptr;
    // A chunk of our own samples, not a copy of them (the mixer frees only the chunk itself).
    chunk_ =
        toDeviceFormat() && !samples_.empty() ? Mix_QuickLoad_RAW(samples_.data(), Uint32(samples_.size())) : nullptr;
    chunkGeneration_ = AudioDevice::generation();
    return chunk_;
}

Mix_Music* AudioClip::stream() {
    if (!AudioDevice::available() || file_.empty()) return nullptr;
    if (streamGeneration_ != AudioDevice::generation()) {
        // The mixer reads the file a little at a time as it plays: a minute of music costs a
        // buffer, not ten megabytes of samples.
        stream_ = Mix_LoadMUS(file_.string().c_str());
        streamGeneration_ = AudioDevice::generation();
    }
    return stream_;
}

void AudioClip::releaseMixerData() {
    std::lock_guard lock(registry().mutex);
    for (AudioClip* clip : registry().live) {
        if (clip->chunk_ && clip->chunkGeneration_ == AudioDevice::generation()) Mix_FreeChunk(clip->chunk_);
        if (clip->stream_ && clip->streamGeneration_ == AudioDevice::generation()) Mix_FreeMusic(clip->stream_);
        clip->chunk_ = nullptr;
        clip->stream_ = nullptr;
    }
}

void FieldCodec<AudioClipRef>::read(const nlohmann::json& j, AudioClipRef& out, FieldContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) ctx.fail("expected an audio clip path such as \"Audio/ButtonClick\"");
    std::string error;
    out = AudioClip::load(j.get<std::string>(), &error);
    if (!out) ctx.fail(error);
}

nlohmann::json FieldCodec<AudioClipRef>::write(const AudioClipRef& v) {
    return v ? nlohmann::json(v->name()) : nlohmann::json(nullptr);
}

} // namespace nj
