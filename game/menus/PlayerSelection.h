// PlayerSelection: the older truck-selection panel, standing apart from the garage. It keeps its
// own money ("PlayerMoney"), unlock flags ("UnlockPlayer" + i, "UnlockPlayer") and selection
// ("SelectedPlayer"), and touches none of the garage's keys. Unlocking a truck costs its price
// in the panel's money and starts the animator of the truck's display object. Its controls are
// bound to its operations by the scene (the settings panel opens it).
//
//   start()   first frame: the trial check, the stored money, unlock value and selection, every
//             price on its label, "UnlockPlayer0" = 1 (truck 0 is always unlocked), then each
//             truck's unlock state.
//
// Nothing in the game adds to "PlayerMoney": with the default 0 only trucks priced 0 unlock.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"
#include "engine/prefs/PrefKeyRule.h"
#include "game/menus/PlayerData.h"

#include <vector>

#include <span>

namespace nj {

class PlayerSelection : public Component {
public:
    static inline Instance<PlayerSelection> instance; ///< nothing sets or reads it
    /// A truck is being tried; separate from the garage's, lives for the run, cleared by the
    /// next panel start.
    static inline bool Try = false;

    std::vector<playerData> myPlayers; ///< one record per truck, by truck number
    std::vector<Weak<SceneObject>>
        truckCards;         ///< per truck, the display object whose animator runs when unlocked or tried
    int totalGameCash = 0;  ///< "PlayerMoney" as last read
    int UnlockPlayers = 0;  ///< "UnlockPlayer" as last read
    int SelectedPlayer = 0; ///< "SelectedPlayer" as last read

    void checkTry();
    void showUnlocked(int selectedPlayer);
    void startWithTruck(int Playerno);
    void selectTruck(int arg);
    void unlockAll();
    void tryTruckOnce(int arg);

    void start() override;

    /// The rules of the stored keys this component keeps, for the prefs command line.
    static std::span<const PrefKeyRule> keyRules();

    static void describe(TypeInfo<PlayerSelection>& t);

private:
    playerData* record(int truck);
    void runDisplay(int truck, bool on);
};

} // namespace nj
