// The preference keys the game reads, with the type and the values it accepts under each: the
// prefs command line warns on a type change and refuses values outside these.
#pragma once

#include "engine/prefs/PrefKeyRule.h"

#include <span>

namespace nj {

std::span<const PrefKeyRule> gameKeyRules();

} // namespace nj
