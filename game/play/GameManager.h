// GameManager: level play, one per game scene. Its object stays inactive while the player is in
// the garage; the garage's play action activates it. It sets up the stored level with the
// selected truck, waits for the tap to play, runs the countdown, tests the gas press against the
// speed-meter needle, pushes the truck, and ends the level in a win, a loss or a time-out whose
// panels lead back into the scene.
//
// What the designer sets is in `settings` (LevelPlaySettings), the scene's objects it shows and
// writes to in `views` (LevelPlayViews); describe() fills both. The run's own state is private.
//
//   awake()   instance = this; the trucks are the garage's; the selected truck is read.
//   start()   first frame: the level, the truck at its spawn point, the cameras, the meter at
//             rest at the level's needle speed, the balance on the play screen, the in-play music.
//   update()  each frame: keeps the promotion banner's panel hidden while the level runs (one
//             held back shows once the win or fail panel is up), and notes where the swinging
//             needle points, so a press can be judged against the needle the player saw (the
//             stored input offset earlier).
//
// Every timed routine runs on game time, so a pause (time scale 0) holds the countdown, the
// pushes, the stuck timer and the outcome sequences.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"
#include "engine/render/Material.h"
#include "game/play/LevelRecord.h"
#include "game/play/NeedleHistory.h"

#include <limits>
#include <string>
#include <vector>

namespace nj {

class Animator;
class Button;
class Text;
class VirtualCamera;

/// What the designer sets on a theme's level play.
struct LevelPlaySettings {
    ThemeLevels levels;           ///< the theme's levels, in order
    int theme = 0;                ///< this scene's theme: 0, 1 or 2
    int winReward = 50;           ///< coins a won level pays, 0 to 100,000
    int countdownSeconds = 5;     ///< seconds to press the gas after the tap, 1 to 60
    bool alwaysTestLevel = false; ///< always open testLevel (a designer's switch)
    int testLevel = 0;            ///< the level opened while alwaysTestLevel is set, >= 0
    MaterialPtr firstSky;         ///< sky of the theme's first half of levels
    MaterialPtr secondSky;        ///< sky of its second half
};

/// The scene's objects level play shows, hides and writes to.
struct LevelPlayViews {
    Weak<SceneObject> promoPanel;                ///< promotion panel kept hidden while the level runs
    Weak<SceneObject> winCoinBar;                ///< the won coins fly to its first child
    Weak<Button> gasButton;                      ///< hidden once a press is counted
    Weak<SceneObject> failPanel;                 ///< shown by a loss or a time-out
    Weak<SceneObject> winPanel;                  ///< shown by a win
    Weak<SceneObject> pausePanel;                ///< shown while paused
    std::vector<Weak<VirtualCamera>> cameras;    ///< [0] run-up, [1] jump (from the ramp), [2] finish
    std::vector<Weak<SceneObject>> environments; ///< [0] scenery of the first half of levels, [1] of the second
    Weak<SceneObject> controls;                  ///< the in-play controls, hidden at the outcome
    std::vector<Weak<SceneObject>> trucks;       ///< the trucks by truck number: the garage's
    Weak<Button> doubleRewardButton;             ///< the win panel's, greyed once it has paid
    Weak<Text> levelTitle;                       ///< set-up writes "LEVEL n", n from 1
    Weak<Animator> needleSwing;                  ///< swings the needle; disabled, the needle stands still
    Weak<Text> countdownText;                    ///< the countdown and the time-out text
    Weak<Text> launchLabel;                      ///< over the meter: how the press went ("GO +12 ms")
    Weak<Text> failReason;                       ///< on the fail panel: why the run was lost
    Weak<SceneObject> winCoinSpawner;            ///< parent of the coins released after a win
    std::vector<Weak<SceneObject>> finishFires;  ///< lit by the win
    Weak<SceneObject> finishTap;                 ///< over the finish shot: a tap there skips to the win panel
};

class GameManager : public Component {
public:
    static inline Instance<GameManager> instance; ///< the live level play; empty once it is gone

    /// How the level ended. The first outcome holds: a finish reached after a loss has begun
    /// changes nothing. Logged once as "level outcome: SCENE level L truck T won" (or "lost
    /// (off-centre)", "lost (stuck)", "lost (time out)"), and once the truck's run is over (at
    /// the finish for a win; for a loss when its sequence stops the truck, or opens the fail
    /// panel, whichever comes first) followed by "truck ended D m before the finish" (or
    /// "past"); the autoplay player and the level checker read them.
    enum class Outcome { Running, Won, LostOffCentre, LostStuck, TimedOut };

    LevelPlaySettings settings;
    LevelPlayViews views;

    Outcome outcome() const { return outcome_; }
    int level() const { return level_; }                ///< the level being played, from 0
    int truckNumber() const { return truck_; }          ///< the truck played
    bool tapped() const { return tapped_; }             ///< the tap to play has happened
    bool pressCounted() const { return pressCounted_; } ///< a press launched the truck
    bool stuckTimerRunning() const { return stuckTimer_.running(); }

    // Set-up and the countdown (GameManager.cpp).
    void tapToPlay();

    // The launch (GameManager.cpp): the press rated by LaunchRating.h, the pushes of TruckDrive.h.
    void pressGas();

    /// The truck's trigger met the finish: the win, unless the level is decided (LevelOutcome.cpp).
    void reachFinish();
    /// A tap during the finish shot or the coins' count-up: the win panel shows at once and the
    /// coins land at once.
    void skipToPanel();

    // The panels' buttons: pause, replay, the next level, home (LevelNavigation.cpp).
    void pause();
    void resume();
    void onButtonClick();
    void restart();
    void replay();
    void nextLevel();
    /// The older way on: the next level of this scene, or the start of the game after its last.
    void nextInSceneOrStart();
    /// Asks for a rewarded video that skips the level.
    void askToSkipLevel();
    void skipLevel();
    void goHome();
    /// Home, opening on the level selection (the win and fail panels' LEVELS).
    void goToLevelSelection();
    void loadFirstPlayScene();

    // The reward (LevelReward.cpp).
    Routine releaseWinCoins();
    void doubleReward();

    void awake() override;
    void start() override;
    void update() override;

    static void describe(TypeInfo<GameManager>& t);

private:
    /// The truck played: views.trucks[truck_], or nullptr when the scene lacks it.
    SceneObject* selectedTruck() const;
    const LevelRecord& record() const { return settings.levels[static_cast<std::size_t>(level_)]; }
    void showCamera(int index, bool on);
    Routine countDown();
    /// The needle swings and waits for the press: after the tap, before a counted press or an outcome.
    bool needleSwinging() const;
    /// Notes where the needle points now (the pose the player sees this frame).
    void recordNeedle();
    /// The needle rests at its end from game time `from` for a chance while, then swings.
    void restNeedle(double from);
    /// Shows `text` over the meter for a moment, in `color`.
    Routine showLaunchLabel(std::string text, Color color);
    /// The crowd's answer to a launch: a cheer for a centred one, a groan for a weak one.
    Routine crowdAfterLaunch(bool centred);

    // How the level ends (LevelOutcome.cpp): every outcome goes through endLevel.
    /// Decides the level's outcome, logs it and starts what follows it (the win's pay and
    /// panel, a loss's or a time-out's); a level already decided is left as it is: false then.
    bool endLevel(Outcome outcome);
    /// Logs where the truck ended against the level's finish, once the outcome is decided; once.
    void reportTruckEnded();
    void storeWin();
    /// The win's stars from the counted press: kept as the level's best, logged and shown on the
    /// win panel's card, with the theme's moment when this win finished it.
    void awardStars();
    Routine failWhenStuck();
    Routine showWinPanel();
    Routine showLosePanel();
    Routine showTimeOutPanel();

    // The reward (LevelReward.cpp).
    /// Pays `coins` at once and counts the labels up by one coin per `wait` seconds after the win's shot.
    Routine payWin(int coins, float wait);
    static void setLabel(const Weak<Text>& label, const std::string& text);

    /// True on the theme's last level: its win finishes the theme.
    bool onLastLevel() const { return level_ >= ThemeProgress::levelsPerTheme - 1; }
    /// The scene home leads to: the theme the game plays now when this is a theme's scene (a
    /// finished theme's garage is the next theme's), else this scene again.
    std::string homeScene() const;

    int level_ = 0;             ///< the level being played, from 0
    int truck_ = 0;             ///< the truck number played
    int countdownLeft_ = 0;     ///< seconds the countdown still shows
    bool tapped_ = false;       ///< the tap to play has happened
    bool pressCounted_ = false; ///< the press was counted; ends the countdown
    Weak<SceneObject> needle_;  ///< "pin", looked up at each press
    RoutineHandle stuckTimer_;  ///< the running stuck timer, if any
    /// The counted press, for the stars of a win: its share of the centre's half width and its
    /// ms from upright (NaN until a press is counted).
    float pressShare_ = std::numeric_limits<float>::quiet_NaN();
    float pressMs_ = std::numeric_limits<float>::quiet_NaN();
    Outcome outcome_ = Outcome::Running;
    bool truckEndedReported_ = false;
    bool rewardDoubled_ = false;  ///< the double-reward button has paid for this win
    bool skipToPanel_ = false;    ///< the player tapped through the finish shot and the count-up
    NeedleHistory needleHistory_; ///< the swing since the tap (or the last resume)
    float restClipTime_ = 0;      ///< where in the swing's clip the needle rests: one end or the other
    bool uncountedPress_ = false; ///< a press met the needle in X while it swung
    RoutineHandle launchLabelRoutine_;
    bool bannerHeld_ = false; ///< the promotion banner came up during the level and waits
};

} // namespace nj
