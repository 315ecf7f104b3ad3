// MainMenu: the menu of a game scene, one per scene. It holds the scene's top-level panels and
// coin labels for the others (level play shows the play screen, the garage its advert buttons,
// the daily reward its panel), opens on the garage, answers the menu's simple buttons and the
// back key, and runs the coin count-up that the daily reward starts.
//
//   awake()   instance = this, so every other component can use it from its first frame.
//   start()   first frame: menu music, garage panel and garage shown; the level selection over them when a level's panel asked for it.
//   update()  each frame: the back key (Escape, a controller's B) on the bare garage quits the
//             game. Over any panel it leaves the press to that panel's close button (BackKey):
//             a player who opened the settings and presses back wants the settings closed. With the timing
//             screen open the key is that screen's.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <vector>

namespace nj {

class MainMenu : public Component {
public:
    static inline Instance<MainMenu> instance; ///< the live menu; empty once it is gone

    Weak<SceneObject> coinsBar;       ///< the coin bar at the top; nothing reads it
    Weak<SceneObject> freeCoinsPanel; ///< the free-coins offer
    Weak<SceneObject> garagePanel;    ///< the garage's screen panel
    Weak<SceneObject> settingPanel;
    Weak<SceneObject> garageSet;       ///< the garage's 3D set
    Weak<SceneObject> playScreen;      ///< the play screen
    Weak<SceneObject> tapToPlayPrompt; ///< the tap-to-play prompt
    Weak<SceneObject> loadingPanel;
    /// Every coin balance label: [0] count-ups only, [1] garage, [2] play screen, [3] win panel.
    std::vector<Weak<Text>> coinTexts;
    Weak<Button> watchAdsButton;        ///< the garage's watch-adverts-to-unlock button
    Weak<Button> tryOnce;               ///< the garage's try-once button
    Weak<SceneObject> dailyRewardPanel; ///< child 0 the board, child 1 the coin effect
    Weak<SceneObject> levelSelection;   ///< the level selection, opened over the garage

    /// Set by a won or failed level's LEVELS button before its reload: the scene it loads opens
    /// on the level selection instead of the bare garage. Lives across scene loads.
    static inline bool levelsOnArrival = false;

    void onStartPressed();
    void onButtonClick();
    void onCoinsPressed();
    void openGarage();
    void openSettings();

    /// The balance the coin labels show: the wallet's, less the coins stored and not yet counted
    /// up; the wallet's own when no menu is live. Every coin label shows this, nothing else.
    static int shownBalance();
    /// Coins just stored that a count-up shows later: the labels leave them out until then.
    void holdBack(int coins);
    /// Raises every coin label by one coin per `wait` seconds of game time (a wait under a frame:
    /// one coin a frame), `coins` of those held back. The caller starts it on its own component.
    Routine countUp(int coins, float wait);
    /// Shows `coins` of those held back at once.
    void showAtOnce(int coins);
    /// Adds `coinsToAdd` to the stored balance at once and counts them up.
    Routine payAndCountUp(int coinsToAdd, float wait);
    /// The count-up of `coins` the stored balance holds already (a claim stores its coins with
    /// itself, so a crash cannot part them): only the labels move.
    Routine countUpStoredCoins(int coins, float wait);

    void awake() override;
    void start() override;
    void update() override;

    static void describe(TypeInfo<MainMenu>& t);

private:
    /// The garage panel shows and nothing lies over it: a touch in the middle of the screen
    /// reaches the garage (or nothing at all), not a panel.
    bool bareGarage() const;
    int heldBack_ = 0; ///< coins already stored that count-ups have yet to show, >= 0
};

} // namespace nj
