/*
 * Keeps the selected truck, and each truck's ownership and remaining adverts, in Prefs under keys
 * ending in its number. Values are stored and returned as they are; the ranges stand only in
 * keyRules().
 */
#include "game/shell/Trucks.h"

#include "engine/prefs/Prefs.h"

#include <string>

namespace nj::Trucks {
namespace {

constexpr const char* advertsKeyPrefix = "TotalAdsViewForUnlock";

std::string ownedKey(int truck) { return ownedKeyPrefix + std::to_string(truck); }
std::string advertsKey(int truck) { return advertsKeyPrefix + std::to_string(truck); }

} // namespace

int selected() { return Prefs::getInt(selectedKey, 0); }
bool selectionStored() { return Prefs::hasKey(selectedKey); }
void select(int truck) { Prefs::setInt(selectedKey, truck); }

// Exactly 1 means owned; a missing key or another number reads as not owned.
bool owned(int truck) { return Prefs::getInt(ownedKey(truck), 0) == 1; }
void own(int truck) { Prefs::setInt(ownedKey(truck), 1); }

int advertsLeft(int truck, int fallback) { return Prefs::getInt(advertsKey(truck), fallback); }
void setAdvertsLeft(int truck, int left) { Prefs::setInt(advertsKey(truck), left); }

std::span<const PrefKeyRule> keyRules() {
    // Static because the returned span only points at the array, which has to outlive the call.
    static const PrefKeyRule rules[] = {
        {selectedKey, PrefType::Int, 0, count - 1},
        {"unlockplayer#", PrefType::Int, 0, 1},
        {"TotalAdsViewForUnlock#", PrefType::Int, 0, 2147483647},
    };
    return rules;
}

} // namespace nj::Trucks
