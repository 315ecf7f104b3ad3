// Level play. The scene data and the preference store may hold anything: every per-level array is
// indexed only after a bounds check, a stored level the scene does not have plays level 0, a
// stored truck that is not one of ours plays truck 0, and coin sums stop at the largest int.
// A level has one outcome: whichever of win, off-centre, stuck or time-out comes first holds,
// and only it pays, stores and shows its panel.
#include "game/play/GameManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Reachability.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/AssetCodecs.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PlayersUnlockController.h"
#include "game/play/CoinsMove.h"
#include "game/play/FinishDistance.h"
#include "game/services/AdsManager.h"
#include "game/services/InAppReviewScript.h"
#include "game/shell/SceneRefs.h"

#include <climits>
#include <string>

namespace nj {

namespace {

constexpr int lastLevelOfFirstSky = 14; ///< levels 0..14 use SkyBox1 and Environments[0]
constexpr int lastStoredLevel = 28;     ///< winning a level past this stores level 0 again
constexpr int finalLevelOfScene = 9;    ///< Next on this level returns to the start of the game
constexpr int centredPushes = 15;
constexpr int offCentrePushes = 12;
constexpr float offCentreImpulse = 5000; ///< N s per push
constexpr float pushInterval = 0.05f;    ///< s between pushes
constexpr float centreLimit = 0.25f;     ///< |z| of the needle's rotation up to which a press is centred
constexpr float outerLimit = 0.7f;       ///< |z| from which a press is ignored
constexpr float stuckSeconds = 8;
constexpr int skipLevelReward = 4;

void click() { SoundManager::PlaySound(NameOfSounds::ButtonClick, 1); }

void setText(const Weak<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

void setThrottle(SceneObject* truck, float throttle) {
    if (!truck) return;
    if (auto* drive = truck->getComponent<VehicleController>()) drive->setThrottleInput(throttle);
}

/// Brings a truck to rest at the end of a sequence: heavy drag, drive released.
void stopTruck(SceneObject* truck) {
    if (!truck) return;
    if (auto* body = truck->getComponent<RigidBody>()) body->drag = 3;
    setThrottle(truck, 0);
}

void setFlames(SceneObject* truck, bool on) {
    if (!truck) return;
    show(truck->findChild("boosteffect1"), on);
    show(truck->findChild("boosteffect2"), on);
}

const char* outcomeText(GameManager::Outcome outcome) {
    switch (outcome) {
    case GameManager::Outcome::Won: return "won";
    case GameManager::Outcome::LostOffCentre: return "lost (off-centre)";
    case GameManager::Outcome::LostStuck: return "lost (stuck)";
    case GameManager::Outcome::TimedOut: return "lost (time out)";
    case GameManager::Outcome::Running: break;
    }
    return "running";
}

} // namespace

SceneObject* GameManager::selectedTruck() const { return itemAt(PlayerCar, selectedPlayer); }

void GameManager::showCamera(int index, bool on) {
    if (VirtualCamera* camera = itemAt(Vcam, index)) camera->object().setActive(on);
}

bool GameManager::settle(Outcome outcome) {
    if (outcome_ != Outcome::Running) return false;
    outcome_ = outcome;
    Log::info("level outcome: ", scene() ? scene()->name() : std::string(), " level ", currentLevel, " truck ",
              selectedPlayer, " ", outcomeText(outcome));
    // A win's run ends at the finish; a loss's once its sequence has stopped the truck.
    if (outcome == Outcome::Won) reportTruckEnded();
    return true;
}

void GameManager::reportTruckEnded() {
    if (outcome_ == Outcome::Running || truckEndedReported_) return;
    truckEndedReported_ = true;
    const SceneObject* level = itemAt(Levels, currentLevel);
    const SceneObject* truck = selectedTruck();
    if (const auto past = level && truck ? distancePastFinish(*level, *truck) : std::nullopt)
        Log::info(truckEndedLine(*past));
}

// ---- Creation and set-up ----

void GameManager::awake() {
    instance = this;
    // The trucks are the very objects the garage loaded; a scene without a live garage (a test
    // level, a fixture) brings its own in PlayerCar.
    if (PlayersUnlockController* garage = PlayersUnlockController::instance.get();
        garage && !garage->playersArray.empty())
        PlayerCar = garage->playersArray;
    selectedPlayer = Prefs::getInt("selectedPlayer", 0);
    if (selectedPlayer < 0 || selectedPlayer >= static_cast<int>(PlayerCar.size())) {
        Log::info("GameManager: stored truck ", selectedPlayer, " is not one of the ", PlayerCar.size(),
                  " trucks; playing truck 0");
        selectedPlayer = 0;
    }
    if (isTestingLevel) Prefs::setInt("level", testingLevel);
}

void GameManager::start() {
    MainMenu* menu = MainMenu::instance.get();
    showOwner(GasButton, true);
    currentLevel = Prefs::getInt("level", 0);
    if (currentLevel < 0 || currentLevel >= static_cast<int>(Levels.size())) {
        Log::info("GameManager: stored level ", currentLevel, " is not one of the scene's ", Levels.size(),
                  " levels; playing level 0");
        currentLevel = 0;
    }
    show(itemAt(Levels, currentLevel), true);
    setText(LevelNumber, "LEVEL " + std::to_string(currentLevel + 1)); // players count from 1
    SceneObject* truck = selectedTruck();
    show(truck, true);
    showCamera(0, true);
    if (scene()) {
        if (currentLevel <= lastLevelOfFirstSky) {
            show(itemAt(Environments, 0), true);
            if (SkyBox1) RenderSettings::of(*scene()).setSky(SkyBox1);
        } else {
            if (SkyBox2) RenderSettings::of(*scene()).setSky(SkyBox2);
            show(itemAt(Environments, 0), false);
            show(itemAt(Environments, 1), true);
        }
    }
    for (int i = 0; i < static_cast<int>(PlayerCar.size()); ++i) show(itemAt(PlayerCar, i), i == selectedPlayer);
    if (menu) {
        show(menu->GamePlay, true);
        // The garage's own screen would sit over the play screen and keep the back key quitting.
        show(menu->garagePanel, false);
    }
    if (truck) {
        if (SceneObject* spawn = itemAt(spawnPoint, currentLevel)) {
            truck->transform().setPosition(spawn->transform().position());
            truck->transform().setRotation(spawn->transform().rotation());
        }
        if (SceneObject* com = truck->findChild("COM"); com && currentLevel < static_cast<int>(COMPosition.size()))
            com->transform().setLocalPosition(COMPosition[static_cast<std::size_t>(currentLevel)]);
        for (const auto& cam : Vcam)
            if (VirtualCamera* c = cam.get()) {
                c->setFollow(&truck->transform());
                c->setLookAt(&truck->transform());
            }
    }
    if (Animator* needleSwing = SpeedMeterAnim.get()) needleSwing->setEnabled(false);
    totalcoin = Prefs::getInt("totalCoins", 0);
    if (menu && menu->coinTexts.size() > 2) setText(menu->coinTexts[2], std::to_string(totalcoin));
    if (truck)
        if (auto* body = truck->getComponent<RigidBody>()) body->setKinematic(false);
    if (isGamePlayStart) {
        startRoutine(CountDownRoutine());
        setThrottle(truck, 1);
        showOwner(TimeText, true);
    }
    SoundManager::PlaySound(NameOfSounds::GamePlay, 0.3f);
}

void GameManager::update() {
    if (SelfAdPanelPortrait && SelfAdPanelPortrait->activeInHierarchy()) SelfAdPanelPortrait->setActive(false);
}

void GameManager::TaptoPlay() {
    vibrate(HapticPattern::HeavyImpact);
    if (MainMenu* menu = MainMenu::instance.get()) show(menu->TapToPlay, false);
    // A scene that starts with isGamePlayStart set is already counting down.
    if (!isGamePlayStart) startRoutine(CountDownRoutine());
    if (Animator* needleSwing = SpeedMeterAnim.get()) needleSwing->setEnabled(true);
    isGamePlayStart = true;
    setThrottle(selectedTruck(), 1);
    showOwner(TimeText, true);
}

Routine GameManager::CountDownRoutine() {
    setText(TimeText, std::to_string(countTimer));
    SoundManager::PlaySound(NameOfSounds::Danger, 1);
    co_await waitSeconds(1);
    --countTimer;
    // A designer value below 1 would never reach 0 exactly; it ends at the first tick instead.
    if (countTimer <= 0) {
        if (!isGasPressed && settle(Outcome::TimedOut)) startRoutine(ShowLosePanelWithOutGasPress());
    } else if (!isGasPressed) {
        startRoutine(CountDownRoutine());
    }
}

// ---- Launch ----

void GameManager::TruckBoost() {
    // Once the level is decided (a time-out has begun) a press changes nothing.
    if (outcome_ != Outcome::Running) return;
    Scene* s = scene();
    needle = s ? s->find("pin") : nullptr;
    const float z = needle ? needle->transform().rotation().z : 0.0f;
    if (z >= outerLimit || z <= -outerLimit) return; // outer zone: not counted, try again
    if (Animator* needleSwing = SpeedMeterAnim.get()) needleSwing->setEnabled(false);
    const bool centred = z >= -centreLimit && z <= centreLimit;
    if (centred) {
        startRoutine(BoostTruck());
        showOwner(GasButton, false);
        isGasPressed = true;
        SoundManager::PlaySound(NameOfSounds::RaceSound, 1);
        startRoutine(PlaySoundOnBoost());
        showOwner(TimeText, false);
        if (!failRoutine.running()) failRoutine = startRoutine(FailWhenStuck());
    } else {
        startRoutine(BoostTruckLowNormal());
        showOwner(GasButton, false);
        isGasPressed = true;
        SoundManager::PlaySound(NameOfSounds::RaceSound, 1);
        showOwner(TimeText, false);
        startRoutine(PlaySoundOnBoostLow());
        if (settle(Outcome::LostOffCentre)) LoseGame();
    }
}

Routine GameManager::BoostTruck() {
    Weak<SceneObject> truck = selectedTruck();
    setFlames(truck.get(), true);
    for (int pushes = 0; pushes < centredPushes; ++pushes) {
        co_await waitSeconds(pushInterval);
        SceneObject* t = truck.get();
        if (!t) co_return;
        const float push =
            currentLevel < static_cast<int>(speed.size()) ? speed[static_cast<std::size_t>(currentLevel)] : 0;
        if (auto* body = t->getComponent<RigidBody>())
            body->addForce(t->transform().forward() * push, ForceMode::Acceleration);
    }
    startRoutine(ReturnNitro(2, truck));
}

Routine GameManager::BoostTruckLowNormal() {
    Weak<SceneObject> truck = selectedTruck();
    setFlames(truck.get(), true);
    for (int pushes = 0; pushes < offCentrePushes; ++pushes) {
        co_await waitSeconds(pushInterval);
        SceneObject* t = truck.get();
        if (!t) co_return;
        if (auto* body = t->getComponent<RigidBody>())
            body->addForce(t->transform().forward() * offCentreImpulse, ForceMode::Impulse);
    }
    startRoutine(ReturnNitro(2, truck));
}

Routine GameManager::ReturnNitro(float val, Weak<SceneObject> pla) {
    co_await waitSeconds(val);
    setFlames(pla.get(), false);
}

Routine GameManager::PlaySoundOnBoost() {
    co_await waitSeconds(0.7);
    SoundManager::PlaySound(NameOfSounds::CrowdCheerSound, 1);
}

Routine GameManager::PlaySoundOnBoostLow() {
    co_await waitSeconds(2.5);
    SoundManager::PlaySound(NameOfSounds::CrowdOhhSound, 1);
}

Routine GameManager::FailWhenStuck() {
    co_await waitSeconds(stuckSeconds);
    if (settle(Outcome::LostStuck)) LoseGame();
}

// ---- Outcome ----

void GameManager::WinGame() {
    if (!settle(Outcome::Won)) return;
    // The balance as it stands now: coins paid since set-up (a daily reward claimed over the
    // run-up) would be lost if the set-up's copy were written back.
    totalcoin = Prefs::getInt("totalCoins", totalcoin);
    // The balance with the reward, the next level and the theme's progress land together.
    const Prefs::Transaction win;
    startRoutine(ShowWinPanel());
    show(ControlButtons, false);
    if (MainMenu* menu = MainMenu::instance.get(); menu && menu->coinTexts.size() > 3)
        setText(menu->coinTexts[3], std::to_string(totalcoin));
    Prefs::setInt("totalCoins", totalcoin);
    startRoutine(CountCoins(coinsWinOnPlay, 0.001f));
    Prefs::setInt("level", currentLevel > lastStoredLevel ? 0 : currentLevel + 1);
    UnLockNextLevel();
}

Routine GameManager::ShowWinPanel() {
    co_await waitSeconds(0.1);
    showCamera(2, true);
    showCamera(1, false);
    co_await waitSeconds(7);
    showCamera(0, true);
    showCamera(2, false);
    show(WinPanel, true);
    if (SceneObject* truck = selectedTruck())
        if (auto* drive = truck->getComponent<VehicleController>()) drive->killEngine();
    co_await waitSeconds(0.7);
    if (SceneObject* truck = selectedTruck())
        if (auto* body = truck->getComponent<RigidBody>()) body->drag = 3;
    SoundManager::PlaySound(NameOfSounds::LevelComplete, 0.3f);
    setThrottle(selectedTruck(), 0);
    if (currentLevel == 0)
        if (InAppReviewScript* review = InAppReviewScript::instance.get()) startRoutine(review->RequestReview());
}

void GameManager::LoseGame() {
    showOwner(TimeText, false);
    startRoutine(ShowLosePanel());
}

Routine GameManager::ShowLosePanel() {
    co_await waitSeconds(5);
    stopTruck(selectedTruck());
    reportTruckEnded();
    co_await waitSeconds(2);
    show(ControlButtons, false);
    show(FailPanel, true);
    SoundManager::PlaySound(NameOfSounds::LevelFail, 1);
}

Routine GameManager::ShowLosePanelWithOutGasPress() {
    SoundManager::PlaySound(NameOfSounds::CrowdOhhSound, 1);
    setText(TimeText, "TIME OUT!!!");
    co_await waitSeconds(0.5);
    showOwner(TimeText, false);
    show(ControlButtons, false);
    co_await waitSeconds(0.5);
    show(FailPanel, true);
    co_await waitSeconds(1);
    SoundManager::PlaySound(NameOfSounds::LevelFail, 1);
    co_await waitSeconds(1);
    stopTruck(selectedTruck());
    reportTruckEnded();
}

void GameManager::UnLockNextLevel() {
    // Themes 0 and 1 open up to their last level and then mark the next theme; theme 2 has no
    // theme after it.
    static constexpr const char* keys[] = {"finalLevel1", "finalLevel2", "finalLevel3"};
    if (currentTheme < 0 || currentTheme > 2) return;
    const char* key = keys[currentTheme];
    const int highestOpen = Prefs::getInt(key, 0);
    if (currentTheme < 2 && highestOpen >= finalLevelOfScene) {
        Prefs::setInt("ThemeNo", currentTheme + 1);
        return;
    }
    if (highestOpen == currentLevel) Prefs::setInt(key, saturatingAdd(highestOpen, 1));
}

// ---- Panel buttons ----

void GameManager::PauseFun() {
    Time::setTimeScale(0);
    show(pausepanel, true);
    click();
}

void GameManager::ResumeFun() {
    show(pausepanel, false);
    click();
    Time::setTimeScale(1);
}

void GameManager::BtnClickListner() { click(); }

void GameManager::Restart() {
    // Straight back into play only with the level to play.
    const Prefs::Transaction restart;
    Prefs::setInt("restartPrefs", 1);
    SceneManager::loadSceneAsync(SceneManager::activeSceneName());
    Prefs::setInt("level", currentLevel);
    Time::setTimeScale(1);
    click();
}

void GameManager::PlayAgain() {
    SceneManager::loadScene(SceneManager::activeSceneName());
    Prefs::setInt("level", currentLevel);
    Time::setTimeScale(1);
    setThrottle(selectedTruck(), 0);
}

void GameManager::NextLevel() {
    if (currentLevel >= static_cast<int>(Levels.size()) - 1) {
        GoToHome();
        return;
    }
    const std::string scene = SceneManager::activeSceneName();
    if (PlayersUnlockController::Try) {
        // The trial lasts one level: no restart flag, so the reload opens the garage.
        SceneManager::loadScene(scene);
    } else {
        // Straight into play only with the truck and the level to play.
        const Prefs::Transaction next;
        if (MainMenu* menu = MainMenu::instance.get()) show(menu->loadingPanel, true);
        SceneManager::loadSceneAsync(scene);
        if (PlayersUnlockController* garage = PlayersUnlockController::instance.get())
            Prefs::setInt("selectedPlayer", garage->curPlayer);
        Prefs::setInt("restartPrefs", 1);
        Prefs::setInt("level", currentLevel + 1);
        show(WinPanel, false);
    }
    if (currentLevel % 5 == 0) SceneManager::loadScene(scene);
}

void GameManager::Next() {
    if (currentLevel == finalLevelOfScene) {
        SceneManager::loadSceneAsync(0);
    } else {
        Prefs::setInt("level", saturatingAdd(currentLevel, 1));
        SceneManager::loadScene(SceneManager::activeSceneName());
    }
    click();
}

void GameManager::SkipBtnListener() {
    if (!networkReachable()) return;
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowVideoReward(skipLevelReward);
}

void GameManager::SkipLevel() {
    Prefs::setInt("level", saturatingAdd(currentLevel, 1));
    SceneManager::loadScene(SceneManager::activeSceneName());
    click();
}

void GameManager::GoToHome() {
    MainMenu* menu = MainMenu::instance.get();
    if (menu) show(menu->loadingPanel, true);
    SceneManager::loadSceneAsync(SceneManager::activeSceneName());
    show(WinPanel, false);
    show(FailPanel, false);
    if (menu) show(menu->garagePanel, true);
    show(pausepanel, false);
    if (menu) {
        show(menu->GamePlay, false);
        show(menu->Garage, true);
    }
    show(itemAt(Levels, currentLevel), false);
    Time::setTimeScale(1);
    click();
    for (int i = 0; i < static_cast<int>(PlayerCar.size()); ++i) {
        show(itemAt(PlayerCar, i), true);
        setThrottle(itemAt(PlayerCar, i), 0);
    }
}

void GameManager::FirstLevel() { SceneManager::loadScene("GamePlay1"); }

// ---- Coins ----

Routine GameManager::CountCoins(int coinsToAdd, float wait) {
    Prefs::setInt("totalCoins", saturatingAdd(totalcoin, coinsToAdd));
    co_await waitSeconds(8);
    co_await countLabelsUp(coinsToAdd, wait);
}

Routine GameManager::countLabelsUp(int coins, float wait) {
    while (coins > 0) {
        totalcoin = saturatingAdd(totalcoin, 1);
        --coins;
        if (MainMenu* menu = MainMenu::instance.get())
            for (const auto& label : menu->coinTexts) setText(label, std::to_string(totalcoin));
        co_await waitSeconds(wait);
    }
}

Routine GameManager::CoinsMoveEvent() {
    // The routine runs on the hook's component; the coins are reached through handles.
    if (!coinSpawner) co_return;
    std::vector<Weak<CoinsMove>> coins;
    for (CoinsMove* coin : coinSpawner->getComponentsInChildren<CoinsMove>()) coins.emplace_back(coin);
    for (const auto& coin : coins) {
        if (CoinsMove* c = coin.get()) c->setEnabled(true);
        co_await waitSeconds(0.001);
    }
}

void GameManager::DoubleRewardCoins() {
    // The level's reward once more, once per won level; the panel's button goes grey with it.
    if (outcome_ != Outcome::Won || rewardDoubled_) return;
    rewardDoubled_ = true;
    Prefs::setInt("totalCoins", saturatingAdd(Prefs::getInt("totalCoins", 0), coinsWinOnPlay));
    if (Button* button = DoubleRewardBtn.get()) button->interactable = false;
    // The labels count the extra coins up too, beside the win's own count-up.
    startRoutine(countLabelsUp(coinsWinOnPlay, 0.001f));
}

void GameManager::describe(TypeInfo<GameManager>& t) {
    t.field("SelfAdPanelPortrait", &GameManager::SelfAdPanelPortrait);
    t.field("coinsBar", &GameManager::coinsBar);
    t.field("GasButton", &GameManager::GasButton);
    t.field("pauseBtn", &GameManager::pauseBtn);
    t.field("FailPanel", &GameManager::FailPanel);
    t.field("WinPanel", &GameManager::WinPanel);
    t.field("Vcam", &GameManager::Vcam);
    t.field("Environments", &GameManager::Environments);
    t.field("pausepanel", &GameManager::pausepanel);
    t.field("coinsWinOnPlay", &GameManager::coinsWinOnPlay);
    t.field("ControlButtons", &GameManager::ControlButtons);
    t.field("PlayerCar", &GameManager::PlayerCar);
    t.field("Levels", &GameManager::Levels);
    t.field("spawnPoint", &GameManager::spawnPoint);
    t.field("COMPosition", &GameManager::COMPosition);
    t.field("DoubleRewardBtn", &GameManager::DoubleRewardBtn);
    t.field("isTestingLevel", &GameManager::isTestingLevel);
    t.field("testingLevel", &GameManager::testingLevel);
    t.field("currentTheme", &GameManager::currentTheme);
    t.field("currentLevel", &GameManager::currentLevel);
    t.field("LevelNumber", &GameManager::LevelNumber);
    t.field("isGamePlayStart", &GameManager::isGamePlayStart);
    t.field("SpeedMeterAnim", &GameManager::SpeedMeterAnim);
    t.field("TabToPlayAnim", &GameManager::TabToPlayAnim);
    t.field("AirTimeText", &GameManager::AirTimeText);
    t.field("AirTime", &GameManager::AirTime);
    t.field("speed", &GameManager::speed);
    t.field("coinSpawner", &GameManager::coinSpawner);
    t.field("countTimer", &GameManager::countTimer);
    t.field("TimeText", &GameManager::TimeText);
    t.field("FireFlames", &GameManager::FireFlames);
    t.field("SkyBox1", &GameManager::SkyBox1);
    t.field("SkyBox2", &GameManager::SkyBox2);
    t.action("TaptoPlay", &GameManager::TaptoPlay);
    t.action("TruckBoost", &GameManager::TruckBoost);
    t.action("PauseFun", &GameManager::PauseFun);
    t.action("ResumeFun", &GameManager::ResumeFun);
    t.action("BtnClickListner", &GameManager::BtnClickListner);
    t.action("Restart", &GameManager::Restart);
    t.action("PlayAgain", &GameManager::PlayAgain);
    t.action("NextLevel", &GameManager::NextLevel);
    t.action("Next", &GameManager::Next);
    t.action("SkipBtnListener", &GameManager::SkipBtnListener);
    t.action("SkipLevel", &GameManager::SkipLevel);
    t.action("GoToHome", &GameManager::GoToHome);
    t.action("FirstLevel", &GameManager::FirstLevel);
    t.action("DoubleRewardCoins", &GameManager::DoubleRewardCoins);
    t.action("CoinsMoveEvent", &GameManager::CoinsMoveEvent);
}

} // namespace nj
