// Every clip the game plays, by the sound identifier the game asks for it with. The file of a
// clip is "<name>.wav" in the content's Audio folder.
#pragma once

#include "tools/synth/Clip.h"
#include "tools/synth/Random.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace nj::synth {

struct Recipe {
    std::string_view name; ///< the sound identifier, also the file name
    Clip (*render)(Random&);
    double loudnessDb; ///< target gated RMS, dBFS (see Level.h)
};

inline constexpr double kPeakCeilingDb = -1.0;

std::span<const Recipe> catalogue();

/// Renders one clip, levelled. Each clip draws from its own generator seeded from `seed` and
/// its name, so clips do not change when another clip's recipe does.
Clip renderClip(const Recipe& recipe, std::uint64_t seed);

/// Renders and writes every clip into `directory` (created if missing). Reports failures to
/// stderr; returns how many clips could not be written.
int writeAll(const std::filesystem::path& directory, std::uint64_t seed);

} // namespace nj::synth
