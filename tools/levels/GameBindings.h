// GameBindings: where the autoplay player and the level checker meet a game scene. They press
// controls by the action a control's click calls, so they find the garage's play button, the
// tap to play, the gas and the panel buttons wherever a scene puts them, and press them only
// where a finger would reach them.
#pragma once

#include "game/shell/CoinWallet.h"
#include "game/shell/Trucks.h"

#include <string>

namespace nj {

struct GameBindings {
    std::string garagePlay = "PlayersUnlockController.PlayTheGame";
    std::string tapToPlay = "GameManager.TaptoPlay";
    std::string gas = "GameManager.TruckBoost";
    std::string nextLevel = "GameManager.NextLevel"; ///< on the win panel
    std::string restart = "GameManager.Restart";     ///< on the fail panel
    std::string claimDaily = "DailyReward.RewardClicked";
    std::string closePromotion = "JsonParsing.ClosePanelBtn";              ///< the cross-promotion banner's close
    std::string showTruck = "PlayersUnlockController.ShowSelectedPlayer";  ///< a truck's card, its number the arg
    std::string unlockTruck = "PlayersUnlockController.UnLockBtnFunction"; ///< buys the shown truck with coins
    std::string needle = "pin";                                            ///< the speed meter's needle object
    /// The level-play component: the lengths of its "levels" and "PlayerCar" fields are the
    /// scene's levels and trucks.
    std::string levelPlay = "GameManager";
    /// The stored key, with the truck number after it, that holds 1 once that truck is bought:
    /// the garage plays only a truck the player owns.
    std::string truckUnlocked = Trucks::ownedKeyPrefix;
    // What the game pays, for the soak's coin check: the level play's field of coins per win,
    // the daily reward's component with its "rewards" slots, and the stored balance.
    std::string winReward = "coinsWinOnPlay";
    std::string dailyReward = "DailyReward";
    std::string balance{CoinWallet::balanceKey};
};

} // namespace nj
