#include "tools/synth/Catalogue.h"

#include "tools/synth/Crash.h"
#include "tools/synth/Crowd.h"
#include "tools/synth/EngineSound.h"
#include "tools/synth/Jingles.h"
#include "tools/synth/Level.h"
#include "tools/synth/Music.h"
#include "tools/synth/UiSounds.h"
#include "tools/synth/WavWriter.h"

#include <iostream>
#include <system_error>

namespace nj::synth {

namespace {

// Music sits a little under the effects: it plays all the time, the effects mark moments.
// clang-format off
constexpr Recipe kRecipes[] = {
    //  name                render          loudness (dBFS)
    {"MainMenu",        menuMusic,      -17.0},
    {"GamePlay",        playMusic,      -17.0},
    {"ButtonClick",     buttonClick,    -16.0},
    {"PlayerUnlock",    playerUnlock,   -16.0},
    {"LevelComplete",   levelComplete,  -15.0},
    {"LevelFail",       levelFail,      -15.0},
    {"CrowdCheerSound", crowdCheer,     -16.0},
    {"CrowdOhhSound",   crowdGroan,     -16.0},
    {"Danger",          danger,         -15.0},
    {"RaceSound",       engineRace,     -16.0},
    {"IdleSound",       engineIdle,     -18.0}, // a bed under everything else
    {"CarCrashSound",   carCrash,       -14.0},
    {"CoinGainSound",   coinGain,       -16.0},
    {"EmptySound",      emptySound,     -16.0},
};
// clang-format on

// FNV-1a: a stable per-name salt for the seed.
std::uint64_t hashName(std::string_view name) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (char c : name) h = (h ^ std::uint8_t(c)) * 0x100000001B3ull;
    return h;
}

} // namespace

std::span<const Recipe> catalogue() { return kRecipes; }

Clip renderClip(const Recipe& recipe, std::uint64_t seed) {
    Random random(seed ^ hashName(recipe.name));
    Clip clip = recipe.render(random);
    // A hair under the ceiling, so rounding to 16 bits cannot push a peak over it.
    normalise(clip, recipe.loudnessDb, kPeakCeilingDb - 0.01);
    return clip;
}

int writeAll(const std::filesystem::path& directory, std::uint64_t seed) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    int failures = 0;
    for (const Recipe& recipe : catalogue()) {
        const std::filesystem::path file = directory / (std::string(recipe.name) + ".wav");
        if (!writeWav(file, renderClip(recipe, seed))) {
            std::cerr << "nj_synth: cannot write " << file.string() << "\n";
            ++failures;
        }
    }
    return failures;
}

} // namespace nj::synth
