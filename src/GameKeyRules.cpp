// Every key the game stores, with what it accepts: the one table the prefs command line and the
// store's type checks read. Each key is read and written in one room of game/, which keeps its
// string and its limits (the truck count, the theme count, the offset's ceiling); the rows below
// take their limits from those owners, so a rule cannot drift from the code that reads the key.
#include "src/GameKeyRules.h"

#include "engine/app/FrameCap.h"
#include "engine/app/QualitySetting.h"
#include "game/audio/SoundManager.h"
#include "game/menus/DailyReward.h"
#include "game/shell/InputOffset.h"
#include "game/shell/LevelStars.h"
#include "game/shell/ThemeProgress.h"
#include "game/shell/Trucks.h"

#include <limits>
#include <vector>

namespace nj {
namespace {

constexpr double anyCount = std::numeric_limits<std::int32_t>::max();

// clang-format off
const PrefKeyRule gameRules[] = {
    // key                     type              min  max                             owner in game/
    {"totalCoins",             PrefType::Int,    0,   anyCount},                      // CoinWallet
    // Level play wraps a level past its scene's last to level 0 and the level panels read progress
    // past their last button as all open, so any count is a value the game can make sense of.
    {"level",                  PrefType::Int,    0,   anyCount},                      // ThemeProgress
    {"finalLevel#",            PrefType::Int,    0,   anyCount},
    {"themeLevel#",            PrefType::Int,    0,   anyCount},
    {"CurrentTheme",           PrefType::Int,    0,   ThemeProgress::themeCount - 1},
    {"selectedPlayer",         PrefType::Int,    0,   Trucks::count - 1},             // Trucks
    {"unlockplayer#",          PrefType::Int,    0,   1},
    {"TotalAdsViewForUnlock#", PrefType::Int,    0,   anyCount},
    {"restartPrefs",           PrefType::Int,    0,   1},                             // StraightIntoPlay
    {"PlayerMoney",            PrefType::Int,    0,   anyCount},                      // PlayerSelection
    {"UnlockPlayer#",          PrefType::Int,    0,   1},
    {"UnlockPlayer",           PrefType::Int,    0,   7},                             // 7: every truck
    {"SelectedPlayer",         PrefType::Int,    0,   anyCount},
    {"DayCount",               PrefType::Int,    0,   7},                             // DailyReward
    {"Day#",                   PrefType::Int,    0,   1},
    {"_timer",                 PrefType::String, 0,   0, DailyReward::isTimerState, "\"\", \"Standby\" or a time HH:mm:ss"},
    {"_date",                  PrefType::Int,    0,   12319999},                      // MMddyyyy, no leading 0
    {"SelfAdNo",               PrefType::Int,    1,   anyCount},                      // PromoBanner
    {"MusicVolume",            PrefType::Float,  0,   1},                             // SoundManager
    {"SoundVolume",            PrefType::Float,  0,   1},
    {"Music",                  PrefType::Int,    0,   1},
    {"Sound",                  PrefType::Int,    0,   1},
    {"Vibrate",                PrefType::String, 0,   0, SoundManager::isSwitch,    "\"true\" or \"false\""},
    {"inputOffsetMs",          PrefType::Int,    0,   InputOffset::mostMs},           // InputOffset, ms
    {"timingOffered",          PrefType::Int,    0,   1},                             // TimingOffer
    {"stars#",                 PrefType::String, 0,   0, LevelStars::isStarRow,     "ten digits 0 to 3"}, // LevelStars
};
// clang-format on

} // namespace

std::span<const PrefKeyRule> gameKeyRules() {
    // The runtime's own settings keep their rules beside the code that reads them.
    static const std::vector<PrefKeyRule> rules = [] {
        std::vector<PrefKeyRule> all(std::begin(gameRules), std::end(gameRules));
        all.push_back(frameCapKeyRule);
        all.push_back(graphicsQualityKeyRule);
        return all;
    }();
    return rules;
}

} // namespace nj
