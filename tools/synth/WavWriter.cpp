/*
 * Turns a clip into a complete WAV image in memory, then stores it through a temporary neighbour.
 * The header carries sizes, so these are computed before any sample is appended. The disk step
 * writes the encoder's bytes unchanged.
 */
#include "tools/synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>
#include <system_error>

namespace nj::synth {

namespace {

void put(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (char c : tag) out.push_back(std::uint8_t(c));
}

// Low byte first on any host: 44100 (0xAC44) in four bytes becomes 44 AC 00 00.
void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

} // namespace

std::vector<std::uint8_t> encodeWav(const Clip& clip) {
    const std::uint32_t channels = std::uint32_t(clip.channels.size());
    const std::uint32_t dataBytes = std::uint32_t(clip.frames() * channels * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    put(out, "RIFF");
    // The RIFF size leaves out its own 8-byte tag and length, hence 44 - 8 = 36.
    putLe(out, 36 + dataBytes, 4);
    put(out, "WAVE");
    put(out, "fmt ");
    putLe(out, 16, 4); // fmt chunk size
    putLe(out, 1, 2);  // PCM
    putLe(out, channels, 2);
    putLe(out, kSampleRate, 4);
    putLe(out, kSampleRate * channels * 2, 4); // bytes per second
    putLe(out, channels * 2, 2);               // bytes per frame
    putLe(out, 16, 2);                         // bits per sample
    put(out, "data");
    putLe(out, dataBytes, 4);
    // Frames outside, channels inside gives interleaving; every channel needs at least frames()
    // samples.
    for (std::size_t i = 0; i < clip.frames(); ++i) {
        for (const Signal& channel : clip.channels) {
            const long q = std::lround(std::clamp(channel[i], -1.0f, 1.0f) * 32767.0f);
            // Negatives keep their two's-complement bits: -1.0 gives -32767, stored as 01 80.
            putLe(out, std::uint32_t(std::int16_t(q)) & 0xFFFFu, 2);
        }
    }
    return out;
}

bool writeWav(const std::filesystem::path& file, const Clip& clip) {
    const std::vector<std::uint8_t> bytes = encodeWav(clip);
    const std::filesystem::path partial = file.string() + ".part";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    return !ec;
}

} // namespace nj::synth
