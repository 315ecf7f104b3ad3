// StraightIntoPlay: a reload that goes straight back into play (a restart, the next level) rather
// than stopping at the garage. Level play asks for it before the reload; the garage of the scene
// loaded takes it once its trucks stand, and plays at once. Stored as "restartPrefs" (1 asked),
// so the request survives the scene change; every reader and writer goes through here.
#pragma once

#include "engine/prefs/PrefKeyRule.h"

namespace nj::StraightIntoPlay {

/// The next load goes straight into play.
void ask();
/// True when a load was asked to go straight into play; the request is used up.
bool take();
/// True when a load was asked to go straight into play; the request stays for take().
bool asked();

inline constexpr const char* key = "restartPrefs";

} // namespace nj::StraightIntoPlay
