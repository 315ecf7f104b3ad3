#include "game/services/RewardDispatch.h"

#include "engine/core/Log.h"
#include "game/menus/DailyReward.h"
#include "game/menus/PlayersUnlockController.h"
#include "game/play/GameManager.h"

namespace nj {
namespace {

// The garage's rewards act on the live garage; a reward that arrives after it is gone (a scene
// change in between) is dropped.
void payGarage(int typeOfReward, void (PlayersUnlockController::*pay)()) {
    if (PlayersUnlockController* garage = PlayersUnlockController::instance.get())
        (garage->*pay)();
    else
        Log::info("RewardDispatch: reward type ", typeOfReward, " dropped: no garage is live");
}

} // namespace

void DispatchReward(int typeOfReward) {
    switch (typeOfReward) {
    case 1: payGarage(typeOfReward, &PlayersUnlockController::startTrial); return;
    case 2: payGarage(typeOfReward, &PlayersUnlockController::countAdvertTowardsUnlock); return;
    case 3: payGarage(typeOfReward, &PlayersUnlockController::payFreeCoins); return;
    case 4:
        if (GameManager* gm = GameManager::instance.get())
            gm->skipLevel();
        else
            Log::info("RewardDispatch: reward type 4 dropped: no level play is live");
        return;
    case 5:
        if (DailyReward* daily = DailyReward::instance.get())
            daily->payDoubleReward();
        else
            Log::info("RewardDispatch: reward type 5 dropped: no daily reward is live");
        return;
    default: return; // 0 before any request, -1 after a payment: nothing to pay
    }
}

} // namespace nj
