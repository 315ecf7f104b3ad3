// The key rules, gathered from the rooms that own the keys: each owner keeps its keys' strings
// and rules beside the code that reads and writes them.
#include "src/GameKeyRules.h"

#include "engine/app/FrameCap.h"
#include "engine/app/QualitySetting.h"
#include "game/audio/SoundManager.h"
#include "game/menus/DailyReward.h"
#include "game/menus/PlayerSelection.h"
#include "game/services/PromoBanner.h"
#include "game/shell/CoinWallet.h"
#include "game/shell/InputOffset.h"
#include "game/shell/LevelStars.h"
#include "game/shell/StraightIntoPlay.h"
#include "game/shell/ThemeProgress.h"
#include "game/shell/Trucks.h"

#include <vector>

namespace nj {

std::span<const PrefKeyRule> gameKeyRules() {
    static const std::vector<PrefKeyRule> rules = [] {
        std::vector<PrefKeyRule> all{CoinWallet::keyRule, StraightIntoPlay::keyRule, InputOffset::keyRule,
                                     LevelStars::keyRule, frameCapKeyRule,           graphicsQualityKeyRule};
        for (std::span<const PrefKeyRule> owned :
             {ThemeProgress::keyRules(), Trucks::keyRules(), PlayerSelection::keyRules(), DailyReward::keyRules(),
              PromoBanner::keyRules(), SoundManager::keyRules()})
            all.insert(all.end(), owned.begin(), owned.end());
        return all;
    }();
    return rules;
}

} // namespace nj
