// The frame cap of a live window: frames a second the main loop allows itself where the display
// gives no vsync. `--fps N` on the command line wins; otherwise the stored "frameCap" (a player's
// setting, 1 to 1000), otherwise 60. A stored value outside that range, or not a whole number,
// is ignored with a log line: a damaged store never stops the game or runs it unpaced.
#pragma once

#include "engine/app/AppOptions.h"
#include "engine/prefs/PrefKeyRule.h"

namespace nj {

class PreferenceStore;

/// "frameCap": an int, frames a second from 1 to 1000.
extern const PrefKeyRule frameCapKeyRule;

inline constexpr int pausedFrameCap = 30; ///< a paused game's screen changes little: half the battery

/// Reads the store once, at start-up.
int windowFrameCap(const AppOptions& options, PreferenceStore& store);

} // namespace nj
