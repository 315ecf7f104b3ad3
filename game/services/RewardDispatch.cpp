#include "game/services/RewardDispatch.h"

#include "engine/core/Log.h"
#include "game/menus/PlayersUnlockController.h"
#include "game/play/GameManager.h"

namespace nj {
namespace {

// The garage's rewards act on the live garage; a reward that arrives after it is gone (a scene
// change in between) is dropped.
void payGarage(int typeOfReward, void (PlayersUnlockController::*pay)()) {
    if (PlayersUnlockController* garage = PlayersUnlockController::instance.get()) (garage->*pay)();
    else Log::info("RewardDispatch: reward type ", typeOfReward, " dropped: no garage is live");
}

} // namespace

void DispatchReward(int typeOfReward) {
    switch (typeOfReward) {
    case 1: payGarage(typeOfReward, &PlayersUnlockController::TryTruck); return;
    case 2: payGarage(typeOfReward, &PlayersUnlockController::WatchAdsToUnlockTruck); return;
    case 3: payGarage(typeOfReward, &PlayersUnlockController::AddCoins); return;
    case 4:
        if (GameManager* gm = GameManager::instance.get()) gm->SkipLevel();
        else Log::info("RewardDispatch: reward type 4 dropped: no level play is live");
        return;
    default: break;
    }
    // The daily reward is not in the game yet; until it is, its reward is only recorded so a
    // tester can see it would have been paid.
    if (typeOfReward < 1 || typeOfReward > 5) return;
    Log::info("RewardDispatch: reward type ", typeOfReward, " has no paying component yet");
}

} // namespace nj
