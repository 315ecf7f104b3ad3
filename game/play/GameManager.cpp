// Level play's set-up, countdown and launch; the outcome, the panels' buttons and the reward
// are GameManager's too, each in a file of its own (GameManager.h lists them). The scene data and
// the preference store may hold anything: every per-level array is indexed only after a bounds
// check, a stored level the scene does not have plays level 0, and a stored truck that is not
// one of ours plays truck 0.
#include "game/play/GameManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/AssetCodecs.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PlayersUnlockController.h"
#include "game/play/LaunchRating.h"
#include "game/play/TruckDrive.h"
#include "game/shell/CoinWallet.h"
#include "game/shell/SceneRefs.h"

#include <algorithm>
#include <string>

namespace nj {

namespace {

constexpr int lastLevelOfFirstSky = 14; ///< levels 0..14 use SkyBox1 and Environments[0]
constexpr int mostInputOffsetMs = 250;  ///< the longest input offset a press is judged by, ms
constexpr float launchLabelSeconds = 2; ///< how long the press label stays over the meter

/// The stored input offset in seconds; a stored value outside 0..250 ms is taken at its limit.
double inputOffsetSeconds() { return std::clamp(Prefs::getInt("inputOffsetMs", 0), 0, mostInputOffsetMs) / 1000.0; }

Color labelColor(LaunchZone zone) {
    switch (zone) {
    case LaunchZone::Centre: return {0.36f, 1, 0.54f, 1};
    case LaunchZone::Weak: return {1, 0.76f, 0.3f, 1};
    case LaunchZone::Outer: break;
    }
    return {1, 0.55f, 0.55f, 1};
}

} // namespace

SceneObject* GameManager::selectedTruck() const { return itemAt(PlayerCar, selectedPlayer); }

void GameManager::showCamera(int index, bool on) {
    if (VirtualCamera* camera = itemAt(Vcam, index)) camera->object().setActive(on);
}

void GameManager::setLabel(const Weak<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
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
    const auto level = static_cast<std::size_t>(currentLevel);
    show(itemAt(Levels, currentLevel), true);
    setLabel(LevelNumber, "LEVEL " + std::to_string(currentLevel + 1)); // players count from 1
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
        if (SceneObject* com = truck->findChild("COM"); com && level < COMPosition.size())
            com->transform().setLocalPosition(COMPosition[level]);
        for (const auto& cam : Vcam)
            if (VirtualCamera* c = cam.get()) {
                c->setFollow(&truck->transform());
                c->setLookAt(&truck->transform());
            }
    }
    if (Animator* needleSwing = SpeedMeterAnim.get()) {
        needleSwing->setEnabled(false);
        // A level without its own needle speed keeps the meter's.
        if (level < needleSpeed.size()) needleSwing->speed = needleSpeed[level];
    }
    shownBalance_ = CoinWallet::balance();
    if (menu && menu->coinTexts.size() > 2) setLabel(menu->coinTexts[2], std::to_string(shownBalance_));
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
    // The cross-promotion banner, backdrop and all, never covers the needle: one that comes up
    // while the level runs is held back and put up over the win or fail panel instead.
    if (SceneObject* banner = SelfAdPanelPortrait.get()) {
        const bool panelShown =
            (WinPanel && WinPanel->activeInHierarchy()) || (FailPanel && FailPanel->activeInHierarchy());
        if (!panelShown) {
            if (banner->activeSelf()) {
                banner->setActive(false);
                bannerHeld_ = true;
            }
        } else if (bannerHeld_) {
            bannerHeld_ = false;
            banner->setActive(true);
        }
    }
    if (needleSwinging()) recordNeedle();
}

bool GameManager::needleSwinging() const { return isGamePlayStart && !isGasPressed && outcome_ == Outcome::Running; }

void GameManager::recordNeedle() {
    if (!needle)
        if (Scene* s = scene()) needle = s->find("pin");
    // The animation phase ends a frame by posing the needle for the next frame's time, so the
    // pose seen now is the needle at this frame's time.
    if (needle) needleHistory_.record(Time::time(), needleAngleDegrees(needle->transform().rotation()));
}

// ---- The countdown ----

void GameManager::TaptoPlay() {
    vibrate(HapticPattern::HeavyImpact);
    if (MainMenu* menu = MainMenu::instance.get()) show(menu->TapToPlay, false);
    // A scene that starts with isGamePlayStart set is already counting down.
    if (!isGamePlayStart) startRoutine(CountDownRoutine());
    if (Animator* needleSwing = SpeedMeterAnim.get()) needleSwing->setEnabled(true);
    isGamePlayStart = true;
    // The swing starts here, from the needle's rest at an end: before now it stood still.
    needleHistory_.clear();
    recordNeedle();
    setThrottle(selectedTruck(), 1);
    showOwner(TimeText, true);
}

Routine GameManager::CountDownRoutine() {
    setLabel(TimeText, std::to_string(countTimer));
    SoundManager::PlaySound(NameOfSounds::Danger, 1);
    co_await waitSeconds(1);
    --countTimer;
    if (countTimer <= 0) {
        if (!isGasPressed && settle(Outcome::TimedOut)) startRoutine(showTimeOutPanel());
    } else if (!isGasPressed) {
        startRoutine(CountDownRoutine());
    }
}

// ---- The launch ----

void GameManager::TruckBoost() {
    // Once the level is decided (a time-out has begun) a press changes nothing.
    if (outcome_ != Outcome::Running) return;
    Scene* s = scene();
    needle = s ? s->find("pin") : nullptr;
    // The press is judged against the needle the player saw: where it stood the input offset
    // before the press, from the swing recorded since the tap. Before the tap nothing is
    // recorded and the needle stands at rest, where it is now.
    float angle = needle ? needleAngleDegrees(needle->transform().rotation()) : 0.0f;
    float turnRate = 0;
    if (needle && needleSwinging()) {
        recordNeedle();
        const double seenAt = Time::time() - inputOffsetSeconds();
        angle = needleHistory_.angleAt(seenAt);
        turnRate = needleHistory_.turnRateAt(seenAt);
    }
    const LaunchZone zone = rateLaunch(angle);
    const std::string label = pressLabel(zone, msFromUpright(angle, turnRate));
    if (!label.empty()) {
        launchLabelRoutine_.stop();
        launchLabelRoutine_ = startRoutine(showLaunchLabel(label, labelColor(zone)));
    }
    if (zone == LaunchZone::Outer) return; // not counted: the player may press again
    if (Animator* needleSwing = SpeedMeterAnim.get()) needleSwing->setEnabled(false);
    const auto level = static_cast<std::size_t>(currentLevel);
    const bool centred = zone == LaunchZone::Centre;
    startRoutine(
        pushTruck(selectedTruck(), centred ? centredPushes(level < speed.size() ? speed[level] : 0) : weakPushes()));
    showOwner(GasButton, false);
    isGasPressed = true;
    SoundManager::PlaySound(NameOfSounds::RaceSound, 1);
    showOwner(TimeText, false);
    startRoutine(crowdAfterLaunch(centred));
    if (centred) {
        if (!failRoutine.running()) failRoutine = startRoutine(FailWhenStuck());
    } else if (settle(Outcome::LostOffCentre)) {
        LoseGame();
    }
}

Routine GameManager::showLaunchLabel(std::string text, Color color) {
    if (Text* label = launchLabel.get()) {
        label->text = std::move(text);
        label->color = color;
        label->object().setActive(true);
    }
    co_await waitSeconds(launchLabelSeconds);
    showOwner(launchLabel, false);
}

Routine GameManager::crowdAfterLaunch(bool centred) {
    // The crowd cheers a good launch as it leaves; a weak one gets its groan as it falls short.
    co_await waitSeconds(centred ? 0.7 : 2.5);
    SoundManager::PlaySound(centred ? NameOfSounds::CrowdCheerSound : NameOfSounds::CrowdOhhSound, 1);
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
    t.field("coinsWinOnPlay", &GameManager::coinsWinOnPlay).atLeast(0);
    t.field("ControlButtons", &GameManager::ControlButtons);
    t.field("PlayerCar", &GameManager::PlayerCar);
    t.field("Levels", &GameManager::Levels);
    t.field("spawnPoint", &GameManager::spawnPoint);
    t.field("COMPosition", &GameManager::COMPosition);
    t.field("DoubleRewardBtn", &GameManager::DoubleRewardBtn);
    t.field("isTestingLevel", &GameManager::isTestingLevel);
    t.field("testingLevel", &GameManager::testingLevel).atLeast(0);
    t.field("currentTheme", &GameManager::currentTheme).range(0, 2);
    t.field("currentLevel", &GameManager::currentLevel).atLeast(0);
    t.field("LevelNumber", &GameManager::LevelNumber);
    t.field("isGamePlayStart", &GameManager::isGamePlayStart);
    t.field("SpeedMeterAnim", &GameManager::SpeedMeterAnim);
    t.field("TabToPlayAnim", &GameManager::TabToPlayAnim);
    t.field("AirTimeText", &GameManager::AirTimeText);
    t.field("AirTime", &GameManager::AirTime);
    t.field("speed", &GameManager::speed).atLeast(0).atMost(500);
    t.field("needleSpeed", &GameManager::needleSpeed).above(0).atMost(20);
    t.field("coinSpawner", &GameManager::coinSpawner);
    t.field("countTimer", &GameManager::countTimer).atLeast(1);
    t.field("TimeText", &GameManager::TimeText);
    t.field("launchLabel", &GameManager::launchLabel);
    t.field("failReason", &GameManager::failReason);
    t.field("FireFlames", &GameManager::FireFlames);
    t.field("SkyBox1", &GameManager::SkyBox1);
    t.field("SkyBox2", &GameManager::SkyBox2);
    t.action("TaptoPlay", &GameManager::TaptoPlay);
    t.action("TruckBoost", &GameManager::TruckBoost);
    t.action("PauseFun", &GameManager::PauseFun);
    t.action("ResumeFun", &GameManager::ResumeFun);
    t.action("BtnClickListner", &GameManager::onButtonClick);
    t.action("Restart", &GameManager::Restart);
    t.action("PlayAgain", &GameManager::PlayAgain);
    t.action("NextLevel", &GameManager::NextLevel);
    t.action("Next", &GameManager::Next);
    t.action("SkipBtnListener", &GameManager::SkipBtnListener);
    t.action("SkipLevel", &GameManager::SkipLevel);
    t.action("GoToHome", &GameManager::GoToHome);
    t.action("GoToLevels", &GameManager::GoToLevels);
    t.action("FirstLevel", &GameManager::FirstLevel);
    t.action("DoubleRewardCoins", &GameManager::DoubleRewardCoins);
    t.action("CoinsMoveEvent", &GameManager::CoinsMoveEvent);
}

} // namespace nj
