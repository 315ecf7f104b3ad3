// PlayersUnlockController: the garage of a game scene, one per scene. It loads the five trucks
// onto their stands behind the loading panel, shows one truck at a time through that truck's
// garage camera, and keeps the truck economy: unlock once with coins or with rewarded adverts,
// try a locked truck for one level, free coins. Its play action hands the shown truck to level
// play by activating the level-play object; after a restart or a next level it does so itself.
// The trucks it loads are the very objects level play drives (GameManager takes trucks).
//
//   awake()   instance = this.
//   start()   first frame: the trial check, the balance into the garage's coin label, the
//             unlock states, the shown truck's price, then the truck loader LoadTrucks.
//   LoadTrucks  0.2 s of game time, then one truck per 0.1 s onto each empty stand; after the
//             fifth it lifts the loading panel, opens on the stored truck and, when the
//             reload asked to go straight into play (StraightIntoPlay), plays at once; otherwise
//             a PLAY pressed while they loaded (its label says LOADING) plays now, or a review
//             due from an earlier win is asked for.
//
// The opening truck is the stored one (Trucks::selected) only when it is one of ours and unlocked
// (a trial ended by quitting the game is not kept); otherwise truck 0.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

#include <string>
#include <vector>

namespace nj {

class Animator;
class Button;
class Text;
class VirtualCamera;

class PlayersUnlockController : public Component {
public:
    static inline Instance<PlayersUnlockController> instance; ///< the live garage; empty once it is gone
    /// A locked truck is being tried for one level. Lives for the run, across scene loads; the
    /// next garage start clears it.
    static inline bool Try = false;

    std::vector<Weak<SceneObject>> trucks;         ///< the loaded trucks by truck number; sized by the scene
    std::vector<int> playerUnlockPrice;            ///< coins per truck, 0 to 1,000,000
    std::vector<int> playerUnlockStatus;           ///< 1 unlocked, 0 locked; entry 0 is the scene's (1)
    std::vector<int> playerAdsAmount;              ///< rewarded adverts that unlock each truck, 1 to 100
    std::vector<Weak<Button>> playerSelectionBtns; ///< one card per truck: children "Gray", "Lock", "Green", "selected"
    Weak<Text> unlockPriceTxt;                     ///< the shown truck's price
    Weak<SceneObject> unlockBtn;                   ///< unlock with coins
    Weak<SceneObject> playBtn;
    int shownTruck = 0;                             ///< the shown truck; on play, the selected one
    Weak<Text> totalCoinsText;                      ///< balance label refreshed after coin changes here
    Weak<Text> advertsLeftText;                     ///< adverts the shown truck still needs
    int lockedTruck = 0;                            ///< nothing reads it
    std::vector<Weak<VirtualCamera>> garageVcam;    ///< one per truck; the active one shows its truck
    std::vector<Weak<SceneObject>> playerPositions; ///< the stands: position, rotation and parent of each truck
    Weak<SceneObject> gamemanager;                  ///< the level-play object, inactive until play
    Weak<SceneObject> priceDisplay;                 ///< the price display; its animator has "lowCoinAnim"
    Weak<SceneObject> lowCoinsNote; ///< says in words that the coins fall short, until another truck shows
    bool isGarageOpen = false;      ///< nothing reads it
    std::string confettiTemplate;   ///< template path of the unlock celebration

    void showTruck(int index);
    void buyShownTruck();
    void askToTryTruck();
    void askToWatchAdvertForUnlock();
    void askForFreeCoins();
    void startPlay();

    // Paid by the reward dispatch when a rewarded video of type 1, 2 or 3 opens.
    void startTrial();
    void countAdvertTowardsUnlock();
    void payFreeCoins();

    Routine showTruckWhenLoaded(int index);
    void moveTrucksToStands();

    void awake() override;
    void start() override;

    static void describe(TypeInfo<PlayersUnlockController>& t);

private:
    void checkTry();
    void CheckUnlockStatus();
    Routine LoadTrucks();
    void OnstartThings();

    int truckTotal() const { return int(trucks.size()); }
    /// A truck of ours that is unlocked (truck 0 by the scene's playerUnlockStatus[0]).
    bool truckUnlocked(int truck) const;
    /// The stored adverts `truck` still needs, held to 1..its playerAdsAmount.
    int remainingAdverts(int truck) const;
    void markUnlocked(int truck);
    void showCardUnlocked(int truck);
    /// Shows the "selected" mark on `truck`'s card only.
    void showSelection(int truck);
    void showUnlockedButtons();
    void showLockedButtons();
    /// Unlock sound and confetti at each of the five trucks.
    void celebrate();

    int TotalAdsViewForUnlock = 0; ///< remaining adverts of the shown truck as last read
    std::string truckPath;         ///< resource path of the truck being loaded
    bool trucksLoaded = false;     ///< LoadTrucks has finished; play waits for it
    bool playPending_ = false;     ///< PLAY was pressed while the trucks loaded: play starts once they stand
};

} // namespace nj
