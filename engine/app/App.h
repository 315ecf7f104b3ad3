// The main loop: windowed when a display exists, headless otherwise or with --headless.
#pragma once

#include "engine/app/AppOptions.h"
#include "engine/app/FrameDriver.h"
#include "engine/prefs/PrefKeyRule.h"

#include <span>

namespace nj {

/// Runs the game (or the prefs command, which checks values against `gameKeys`) and returns the
/// process exit status: 0 done; 1 not done (another game runs on the data directory, a screenshot
/// was not taken, the driver found a fault); 2 a usage error, a path on the command line that
/// cannot be used, or a broken scene or build order at start-up. A driver, when given, plays along
/// with every frame and may end the run (FrameDriver).
int runApp(const AppOptions& options, std::span<const PrefKeyRule> gameKeys = {}, FrameDriver* driver = nullptr);

} // namespace nj
