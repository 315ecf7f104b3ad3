#include "src/GameKeyRules.h"

#include "engine/core/GraphicsQuality.h"
#include "game/shell/LevelStars.h"

#include <limits>

namespace nj {
namespace {

constexpr double anyCount = std::numeric_limits<std::int32_t>::max();

bool isSwitch(std::string_view text) { return text == "true" || text == "false"; }

bool isQualityLevel(std::string_view text) { return parseGraphicsQuality(text).has_value(); }

/// "" (no wait yet), "Standby" (claimed, start time not yet taken) or a time of day HH:mm:ss.
bool isTimerState(std::string_view text) {
    if (text.empty() || text == "Standby") return true;
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
    const auto two = [&](std::size_t at, int max) {
        const char a = text[at], b = text[at + 1];
        return a >= '0' && a <= '9' && b >= '0' && b <= '9' && (a - '0') * 10 + (b - '0') <= max;
    };
    return two(0, 23) && two(3, 59) && two(6, 59);
}

// clang-format off
const PrefKeyRule rules[] = {
    // key                      type              min  max
    {"totalCoins",              PrefType::Int,    0,   anyCount},
    // Level play wraps a level past its scene's last to level 0 and the level panels read progress
    // past their last button as all open, so any count is a value the game can make sense of.
    {"level",                   PrefType::Int,    0,   anyCount},
    {"finalLevel#",             PrefType::Int,    0,   anyCount},
    {"themeLevel#",             PrefType::Int,    0,   anyCount},
    {"stars#",                  PrefType::String, 0,   0,   LevelStars::isStarRow, "ten digits 0 to 3, one a level"},
    {"CurrentTheme",            PrefType::Int,    0,   2},         // Casel, Forest, GamePlay3
    {"selectedPlayer",          PrefType::Int,    0,   4},         // the garage's five trucks
    {"restartPrefs",            PrefType::Int,    0,   1},
    {"unlockplayer#",           PrefType::Int,    0,   1},
    {"TotalAdsViewForUnlock#",  PrefType::Int,    0,   anyCount},
    {"PlayerMoney",             PrefType::Int,    0,   anyCount},
    {"UnlockPlayer#",           PrefType::Int,    0,   1},
    {"UnlockPlayer",            PrefType::Int,    0,   7},         // 7: all trucks of the older panel
    {"SelectedPlayer",          PrefType::Int,    0,   anyCount},
    {"DayCount",                PrefType::Int,    0,   7},
    {"Day#",                    PrefType::Int,    0,   1},
    {"_timer",                  PrefType::String, 0,   0,   isTimerState, "\"\", \"Standby\" or a time HH:mm:ss"},
    {"_date",                   PrefType::Int,    0,   12319999},  // MMddyyyy without leading zero
    {"SelfAdNo",                PrefType::Int,    1,   anyCount},
    {"MusicVolume",             PrefType::Float,  0,   1},
    {"SoundVolume",             PrefType::Float,  0,   1},
    {"Music",                   PrefType::Int,    0,   1},
    {"Sound",                   PrefType::Int,    0,   1},
    {"Vibrate",                 PrefType::String, 0,   0,   isSwitch,     "\"true\" or \"false\""},
    {"frameCap",                PrefType::Int,    1,   1000},      // a window's frames a second
    {"graphicsQuality",         PrefType::String, 0,   0,   isQualityLevel, "auto, high, medium or low"},
    {"inputOffsetMs",           PrefType::Int,    0,   250},       // how late the player's presses land, ms
};
// clang-format on

} // namespace

std::span<const PrefKeyRule> gameKeyRules() { return rules; }

} // namespace nj
