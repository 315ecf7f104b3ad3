// The program's command line. `--help` prints the table in AppOptions.cpp.
#pragma once

#include "engine/core/GraphicsQuality.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nj {

struct AppOptions {
    bool headless = false;         ///< no window: fixed frames of 1/fps s as fast as the CPU allows
    int fps = 60;                  ///< headless and offscreen frame step, a window's frame cap, 1..1000
    bool fpsGiven = false;         ///< --fps was given: it wins over a stored frame cap
    bool realtime = false;         ///< headless frames paced to the wall clock
    std::optional<double> seconds; ///< stop after this much game time
    std::optional<long> frames;    ///< stop after this many frames
    std::filesystem::path dataDir; ///< empty: the XDG data directory
    std::string scene;             ///< start in this scene instead of build index 0
    std::filesystem::path content; ///< looked in before the built-in content directories
    std::optional<unsigned long long> seed;
    std::filesystem::path screenshot;
    double screenshotAt = 0;        ///< game seconds
    int width = 1280, height = 720; ///< window pixels
    bool window = false;            ///< --window given: draw even where nothing can be shown (offscreen)
    std::filesystem::path script;   ///< timed input for tests and demos
    /// Platform service options in command-line order (--network, --clock, --promo-server,
    /// --ads, --review-error), applied over settings.json in the data directory.
    std::vector<std::pair<std::string, std::string>> platform;
    /// "centre", "off" or "none": a player of the game's own presses plays (see AutoplayPlayer).
    std::string autoplay;
    std::optional<long> levels; ///< stop with status 0 after this many level outcomes
    bool soak = false;          ///< with --levels: measure the run and report at its end
    /// --quality: the 3D look for this run, over the stored "graphicsQuality".
    std::optional<GraphicsQuality> quality;
    bool stats = false;      ///< print what the frames and scene loads cost at the end (FrameStatistics)
    bool buyUnlocks = false; ///< the autoplay player buys every unlock the balance covers
    bool help = false;
    /// Words after "prefs" when the command is `PROGRAM prefs ...`.
    std::optional<std::vector<std::string>> prefsCommand;
    /// Words after "levels" when the command is `needlejump levels check ...`.
    std::optional<std::vector<std::string>> levelsCommand;
};

/// Parses argv. On a usage error returns nothing and fills `error` with one line.
std::optional<AppOptions> parseAppOptions(const std::vector<std::string>& args, std::string& error);
std::string appUsage();

} // namespace nj
