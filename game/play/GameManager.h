// GameManager: level play, one per game scene. Its object stays inactive while the player is in
// the garage; the garage's play action activates it. It sets up the stored level with the
// selected truck, waits for the tap to play, runs the countdown, tests the gas press against the
// speed-meter needle, pushes the truck, and ends the level in a win, a loss or a time-out whose
// panels lead back into the scene.
//
//   awake()   instance = this; the trucks are the garage's; the selected truck is read.
//   start()   first frame: the level, the truck at its spawn point, the cameras, the meter at
//             rest at the level's needle speed, the balance on the play screen, the in-play music.
//   update()  each frame: keeps the promotion banner's panel hidden while the level runs (one
//             held back shows once the win or fail panel is up), and notes where the swinging
//             needle points, so a press can be judged against the needle the player saw (the
//             stored "inputOffsetMs" earlier).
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
#include "game/play/NeedleHistory.h"

#include <string>
#include <vector>

namespace nj {

class Animator;
class Button;
class Text;
class VirtualCamera;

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
    Outcome outcome() const { return outcome_; }

    Weak<SceneObject> SelfAdPanelPortrait; ///< promotion panel kept hidden while the level runs
    Weak<SceneObject> coinsBar;            ///< the won coins fly to its first child
    Weak<Button> GasButton;
    Weak<Button> pauseBtn; ///< nothing reads it
    Weak<SceneObject> FailPanel;
    Weak<SceneObject> WinPanel;
    std::vector<Weak<VirtualCamera>> Vcam;       ///< [0] run-up, [1] jump (from the ramp), [2] finish; 3 entries
    std::vector<Weak<SceneObject>> Environments; ///< [0] scenery of levels 0..14, [1] of 15 and above; 2 entries
    Weak<SceneObject> pausepanel;
    int coinsWinOnPlay = 50;                   ///< coins a won level pays, >= 0
    Weak<SceneObject> ControlButtons;          ///< the in-play controls, hidden at the outcome
    std::vector<Weak<SceneObject>> PlayerCar;  ///< the trucks by truck number: the garage's playersArray
    std::vector<Weak<SceneObject>> Levels;     ///< one object per level; only the played one is active
    std::vector<Weak<SceneObject>> spawnPoint; ///< per level: the truck's start position and rotation
    std::vector<Vec3> COMPosition;             ///< per level: local position of the truck's "COM", metres
    Weak<Button> DoubleRewardBtn;
    bool isTestingLevel = false;    ///< always open testingLevel (a designer's switch)
    int testingLevel = 0;           ///< the level opened while isTestingLevel is set, >= 0
    int currentTheme = 0;           ///< this scene's theme: 0, 1 or 2
    int currentLevel = 0;           ///< the level being played, from 0
    Weak<Text> LevelNumber;         ///< the play screen's title: set-up writes "LEVEL n", n from 1
    bool isGamePlayStart = false;   ///< the tap to play has happened
    bool isGasPressed = false;      ///< the press was counted; ends the countdown
    bool levelcomplete = false;     ///< the finish was reached
    Weak<Animator> SpeedMeterAnim;  ///< swings the needle; disabled, the needle stands still
    Weak<Animator> TabToPlayAnim;   ///< nothing reads it
    Weak<Text> AirTimeText;         ///< nothing reads it
    float AirTime = 0;              ///< nothing reads it
    Weak<SceneObject> needle;       ///< "pin", looked up at each press
    std::vector<float> speed;       ///< per level: m/s² of each of the 15 centred pushes, 0 to 500
    std::vector<float> needleSpeed; ///< per level: the needle's swing speed, x its clip's pace, > 0 and <= 20
    Weak<SceneObject> coinSpawner;  ///< parent of the coins released after a win
    int selectedPlayer = 0;         ///< the truck number played
    int countTimer = 5;             ///< seconds to press the gas after the tap, >= 1
    Weak<Text> TimeText;            ///< the countdown and the time-out text
    Weak<Text> launchLabel;         ///< over the meter: how the press went ("GO +12 ms")
    Weak<Text> failReason;          ///< on the fail panel: why the run was lost
    std::vector<Weak<SceneObject>> FireFlames; ///< finish effects; 8 entries
    MaterialPtr SkyBox1;                       ///< sky of levels 0..14
    MaterialPtr SkyBox2;                       ///< sky of levels 15 and above
    RoutineHandle failRoutine;                 ///< the running stuck timer, if any

    // Set-up and the countdown (GameManager.cpp).
    void TaptoPlay();
    Routine CountDownRoutine();

    // The launch (GameManager.cpp): the press rated by LaunchRating.h, the pushes of TruckDrive.h.
    void TruckBoost();

    // The outcome and its panels (LevelOutcome.cpp).
    void WinGame();
    void LoseGame();
    Routine FailWhenStuck();
    Routine ShowWinPanel();
    Routine ShowLosePanel();
    Routine showTimeOutPanel();
    void UnLockNextLevel();

    // The panels' buttons: pause, replay, the next level, home (LevelNavigation.cpp).
    void PauseFun();
    void ResumeFun();
    void onButtonClick();
    void Restart();
    void PlayAgain();
    void NextLevel();
    void Next();
    void SkipBtnListener();
    void SkipLevel();
    void GoToHome();
    /// Home, opening on the level selection (the win and fail panels' LEVELS).
    void GoToLevels();
    void FirstLevel();

    // The reward (LevelReward.cpp).
    Routine CountCoins(int coinsToAdd, float wait);
    Routine CoinsMoveEvent();
    void DoubleRewardCoins();

    void awake() override;
    void start() override;
    void update() override;

    static void describe(TypeInfo<GameManager>& t);

private:
    /// The truck played: PlayerCar[selectedPlayer], or nullptr when the scene lacks it.
    SceneObject* selectedTruck() const;
    void showCamera(int index, bool on);
    /// The needle swings and waits for the press: after the tap, before a counted press or an outcome.
    bool needleSwinging() const;
    /// Notes where the needle points now (the pose the player sees this frame).
    void recordNeedle();
    /// Shows `text` over the meter for a moment, in `color`.
    Routine showLaunchLabel(std::string text, Color color);
    /// Decides the level's outcome and logs it, unless one was decided before; false then.
    bool settle(Outcome outcome);
    /// Logs where the truck ended against the level's finish, once the outcome is decided; once.
    void reportTruckEnded();
    /// The crowd's answer to a launch: a cheer for a centred one, a groan for a weak one.
    Routine crowdAfterLaunch(bool centred);
    /// Raises shownBalance_ and every coin label by one coin per `wait` seconds, `coins` times.
    Routine countLabelsUp(int coins, float wait);
    static void setLabel(const Weak<Text>& label, const std::string& text);
    /// True on the scene's last level (or past it, or with no levels): its win finishes the theme.
    bool onLastLevel() const { return currentLevel >= static_cast<int>(Levels.size()) - 1; }
    /// The scene home leads to: the theme the game plays now when this is a theme's scene (a
    /// finished theme's garage is the next theme's), else this scene again.
    std::string homeScene() const;

    int shownBalance_ = 0; ///< the balance the coin labels show, counted up during the win
    Outcome outcome_ = Outcome::Running;
    bool truckEndedReported_ = false;
    bool rewardDoubled_ = false;  ///< the double-reward button has paid for this win
    NeedleHistory needleHistory_; ///< the swing since the tap (or the last resume)
    RoutineHandle launchLabelRoutine_;
    bool bannerHeld_ = false; ///< the promotion banner came up during the level and waits
};

} // namespace nj
