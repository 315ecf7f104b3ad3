// The program's command line. `--help` prints the table in AppOptions.cpp.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nj {

struct AppOptions {
    bool headless = false;        ///< no window: fixed 1/60 s frames as fast as the CPU allows
    bool realtime = false;        ///< headless frames paced to the wall clock
    std::optional<double> seconds; ///< stop after this much game time
    std::optional<long> frames;   ///< stop after this many frames
    std::filesystem::path dataDir; ///< empty: the XDG data directory
    std::string scene;            ///< start in this scene instead of build index 0
    std::filesystem::path content; ///< looked in before the built-in content directories
    std::optional<unsigned long long> seed;
    std::filesystem::path screenshot;
    double screenshotAt = 0;      ///< game seconds
    int width = 1280, height = 720; ///< window pixels
    std::filesystem::path script; ///< timed input for tests and demos
    /// Platform service options in command-line order (--network, --clock, --promo-server,
    /// --ads, --review-error), applied over settings.json in the data directory.
    std::vector<std::pair<std::string, std::string>> platform;
    bool help = false;
    /// Words after "prefs" when the command is `PROGRAM prefs ...`.
    std::optional<std::vector<std::string>> prefsCommand;
};

/// Parses argv. On a usage error returns nothing and fills `error` with one line.
std::optional<AppOptions> parseAppOptions(const std::vector<std::string>& args, std::string& error);
std::string appUsage();

} // namespace nj
