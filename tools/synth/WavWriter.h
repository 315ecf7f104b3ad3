// RIFF/WAVE output: 16-bit PCM, 44.1 kHz, one or two interleaved channels.
#pragma once

#include "tools/synth/Clip.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace nj::synth {

/// The whole file as bytes. Samples are rounded to the nearest step; anything beyond full
/// scale is clamped (the level stage keeps clips well inside it).
std::vector<std::uint8_t> encodeWav(const Clip& clip);

/// Writes encodeWav(clip) to `file`; false (and nothing half-written left behind) on failure.
bool writeWav(const std::filesystem::path& file, const Clip& clip);

} // namespace nj::synth
