// The 3D look a run draws with: `--quality` on the command line wins; otherwise the stored
// "graphicsQuality" (a player's setting, changed from the settings panel while the game runs),
// otherwise "auto". A stored value that is not one of the four levels is ignored with one log
// line, however often it is read: a damaged store never stops the game.
#pragma once

#include "engine/app/AppOptions.h"
#include "engine/core/GraphicsQuality.h"
#include "engine/prefs/PrefKeyRule.h"

#include <optional>
#include <string>

namespace nj {

class PreferenceStore;

/// "graphicsQuality": a string, auto, high, medium or low.
extern const PrefKeyRule graphicsQualityKeyRule;

class QualitySetting {
public:
    explicit QualitySetting(const AppOptions& options) : commandLine_(options.quality) {}
    /// Read once a frame: the store answers from memory.
    GraphicsQuality current(const PreferenceStore& store);

private:
    std::optional<GraphicsQuality> commandLine_;
    std::optional<std::string> refused_; ///< the stored text last warned about
};

} // namespace nj
