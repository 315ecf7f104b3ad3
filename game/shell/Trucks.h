// Trucks: which truck the player drives and which they own, as stored: "selectedPlayer" (the
// truck number level play drives), "unlockplayer#" (1 once that truck is bought or earned) and
// "TotalAdsViewForUnlock#" (the rewarded adverts that truck still needs). Every reader and writer
// of these keys goes through here; the garage decides what they mean. Any stored value may be
// anything: the readers say what they make of one out of range.
#pragma once

#include "engine/prefs/PrefKeyRule.h"

#include <span>

namespace nj::Trucks {

inline constexpr int count = 5;                               ///< the garage's trucks
inline constexpr const char* selectedKey = "selectedPlayer";  ///< the truck played
inline constexpr const char* ownedKeyPrefix = "unlockplayer"; ///< + the truck number: 1 once owned

/// The stored truck number, whatever it holds; 0 while nothing is stored.
int selected();
bool selectionStored();
void select(int truck);
/// The truck is stored as owned.
bool owned(int truck);
void own(int truck);
/// The stored adverts the truck still needs, `fallback` while nothing is stored.
int advertsLeft(int truck, int fallback);
void setAdvertsLeft(int truck, int left);

/// The rules of the keys kept here, for the prefs command line.
std::span<const PrefKeyRule> keyRules();

} // namespace nj::Trucks
