#include "game/services/RewardDispatch.h"

#include "engine/core/Log.h"

namespace nj {

void DispatchReward(int typeOfReward) {
    // The paying components (garage, level play, daily reward) are not in the game yet; until
    // they are, a paid reward is only recorded so a tester can see it would have been paid.
    if (typeOfReward < 1 || typeOfReward > 5) return;
    Log::info("RewardDispatch: reward type ", typeOfReward, " has no paying component yet");
}

} // namespace nj
