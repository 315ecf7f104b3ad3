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

std::string withExtension(std::string_view path) {
    std::string p(path);
    if (p.size() < 4 || p.compare(p.size() - 4, 4, ".wav") != 0) p += ".wav";
    return p;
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
    auto clip = fromWav(std::move(bytes), path, error);
    if (!clip) {
        if (error) *error = "audio clip \"" + path + "\" is " + *error;
        return nullptr;
    }
    // A scene names every clip it may play; most wait for a level or never play at all. The
    // file is read again for its samples the first time the clip plays.
    clip->file_ = *file;
    std::vector<std::uint8_t>().swap(clip->samples_);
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
                           ? fromWav(std::move(bytes), name_, &error)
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
