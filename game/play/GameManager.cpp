// Level play's set-up, countdown and launch; the outcome, the panels' buttons and the reward
// are GameManager's too, each in a file of its own (GameManager.h lists them). The load has
// checked the theme's levels whole; the preference store may hold anything: a stored level the
// theme does not have plays level 0, and a stored truck that is not one of ours plays truck 0.
#include "game/play/GameManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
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
#include "game/menus/TimingOffer.h"
#include "game/play/LaunchRating.h"
#include "game/play/TruckDrive.h"
#include "game/shell/CoinWallet.h"
#include "game/shell/InputOffset.h"
#include "game/shell/SceneRefs.h"
#include "game/shell/ThemeProgress.h"
#include "game/shell/Trucks.h"

#include <cmath>
#include <limits>
#include <string>

namespace nj {

namespace {

constexpr int lastLevelOfFirstSky = ThemeProgress::levelsPerTheme / 2 - 1; ///< the first half of a theme's levels
constexpr float launchLabelSeconds = 2;     ///< how long the press label stays over the meter
constexpr double shortestRestSeconds = 0.1; ///< the needle's shortest rest at its end before a swing

Color labelColor(LaunchZone zone) {
    switch (zone) {
    case LaunchZone::Centre: return {0.36f, 1, 0.54f, 1};
    case LaunchZone::Weak: return {1, 0.76f, 0.3f, 1};
    case LaunchZone::Outer: break;
    }
    return {1, 0.55f, 0.55f, 1};
}

} // namespace

SceneObject* GameManager::selectedTruck() const { return itemAt(views.trucks, truck_); }

void GameManager::showCamera(int index, bool on) {
    if (VirtualCamera* camera = itemAt(views.cameras, index)) camera->object().setActive(on);
}

void GameManager::setLabel(const Weak<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

// ---- Creation and set-up ----

void GameManager::awake() {
    instance = this;
    // The trucks are the very objects the garage loaded; a scene without a live garage (a test
    // level, a fixture) brings its own.
    if (PlayersUnlockController* garage = PlayersUnlockController::instance.get(); garage && !garage->trucks.empty())
        views.trucks = garage->trucks;
    truck_ = Trucks::selected();
    if (truck_ < 0 || truck_ >= static_cast<int>(views.trucks.size())) {
        Log::info("GameManager: stored truck ", truck_, " is not one of the ", views.trucks.size(),
                  " trucks; playing truck 0");
        truck_ = 0;
    }
    if (settings.alwaysTestLevel) ThemeProgress::carryOn(settings.theme, settings.testLevel);
    countdownLeft_ = settings.countdownSeconds;
}

void GameManager::start() {
    MainMenu* menu = MainMenu::instance.get();
    showOwner(views.gasButton, true);
    level_ = ThemeProgress::storedLevel();
    if (level_ < 0 || level_ >= ThemeProgress::levelsPerTheme) {
        Log::info("GameManager: stored level ", level_, " is not one of the scene's ", ThemeProgress::levelsPerTheme,
                  " levels; playing level 0");
        level_ = 0;
    }
    const LevelRecord& played = record();
    show(played.object, true);
    setLabel(views.levelTitle, "LEVEL " + std::to_string(level_ + 1)); // players count from 1
    SceneObject* truck = selectedTruck();
    show(truck, true);
    showCamera(0, true);
    // The second half of a theme's levels plays under its second sky, in its second scenery
    // where the theme has one.
    const bool secondHalf = level_ > lastLevelOfFirstSky;
    if (const MaterialPtr& sky = secondHalf ? settings.secondSky : settings.firstSky; sky && scene())
        RenderSettings::of(*scene()).setSky(sky);
    SceneObject* secondScenery = secondHalf ? itemAt(views.environments, 1) : nullptr;
    show(itemAt(views.environments, 0), !secondScenery);
    show(secondScenery, true);
    for (int i = 0; i < static_cast<int>(views.trucks.size()); ++i) show(itemAt(views.trucks, i), i == truck_);
    if (menu) {
        show(menu->playScreen, true);
        // The garage's own screen would sit over the play screen and keep the back key quitting.
        show(menu->garagePanel, false);
    }
    if (truck) {
        if (SceneObject* spawn = played.spawnPoint.get()) {
            truck->transform().setPosition(spawn->transform().position());
            truck->transform().setRotation(spawn->transform().rotation());
        }
        if (SceneObject* com = truck->findChild("COM")) com->transform().setLocalPosition(played.centreOfMass);
        for (const auto& cam : views.cameras)
            if (VirtualCamera* c = cam.get()) {
                c->setFollow(&truck->transform());
                c->setLookAt(&truck->transform());
            }
    }
    if (Animator* needleSwing = views.needleSwing.get()) {
        needleSwing->setEnabled(false);
        needleSwing->speed = played.needleSpeed;
        // The needle waits at one end or the other, by chance, so the swing's first pass does
        // not always run the same way.
        if (const AnimationClip* swing = needleSwing->currentClip())
            restClipTime_ = Random::playRange(0, 1) < 0.5 ? 0.0f : swing->length / 2;
        needleSwing->playFrom(needleSwing->currentState(), std::numeric_limits<double>::infinity(), restClipTime_);
    }
    show(views.controls, true);
    if (menu && menu->coinTexts.size() > 2) setLabel(menu->coinTexts[2], std::to_string(MainMenu::shownBalance()));
    if (truck)
        if (auto* body = truck->getComponent<RigidBody>()) body->setKinematic(false);
    SoundManager::PlaySound(NameOfSounds::GamePlay, 0.3f);
}

void GameManager::update() {
    // The cross-promotion banner, backdrop and all, never covers the needle: one that comes up
    // while the level runs is held back and put up over the win or fail panel instead.
    if (SceneObject* banner = views.promoPanel.get()) {
        const bool panelShown = (views.winPanel && views.winPanel->activeInHierarchy()) ||
                                (views.failPanel && views.failPanel->activeInHierarchy());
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

bool GameManager::needleSwinging() const { return tapped_ && !pressCounted_ && outcome_ == Outcome::Running; }

void GameManager::recordNeedle() {
    if (!needle_)
        if (Scene* s = scene()) needle_ = s->find("pin");
    // The animation phase ends a frame by posing the needle for the next frame's time, so the
    // pose seen now is the needle at this frame's time.
    if (needle_) needleHistory_.record(Time::time(), needleAngleDegrees(needle_->transform().rotation()));
}

// ---- The countdown ----

void GameManager::restNeedle(double from) {
    Animator* needleSwing = views.needleSwing.get();
    if (!needleSwing) return;
    // The rest lasts a chance while up to one more pass of the swing, so the first centred
    // moment after the tap (or a resume) falls anywhere within a pass: only watching the needle
    // tells when. Even the shortest keeps the centre more than 200 ms off.
    const AnimationClip* swing = needleSwing->currentClip();
    const double pass = swing && needleSwing->speed > 0 ? swing->length / 2 / needleSwing->speed : 0;
    const double rest = Random::playRange(shortestRestSeconds, shortestRestSeconds + pass);
    needleSwing->playFrom(needleSwing->currentState(), from + rest, restClipTime_);
    needleSwing->setEnabled(true);
    needleHistory_.clear();
    recordNeedle();
}

void GameManager::tapToPlay() {
    vibrate(HapticPattern::HeavyImpact);
    if (MainMenu* menu = MainMenu::instance.get()) show(menu->tapToPlayPrompt, false);
    if (!tapped_) startRoutine(countDown());
    tapped_ = true;
    // The swing starts from the needle's rest at its end, timed from the touch itself.
    restNeedle(Time::gameTimeAt(Input::handledTime()));
    setThrottle(selectedTruck(), 1);
    showOwner(views.countdownText, true);
}

Routine GameManager::countDown() {
    setLabel(views.countdownText, std::to_string(countdownLeft_));
    SoundManager::PlaySound(NameOfSounds::Danger, 1);
    co_await waitSeconds(1);
    --countdownLeft_;
    if (countdownLeft_ <= 0) {
        if (!pressCounted_) endLevel(Outcome::TimedOut);
    } else if (!pressCounted_) {
        startRoutine(countDown());
    }
}

// ---- The launch ----

void GameManager::pressGas() {
    // Once the level is decided (a time-out has begun) a press changes nothing.
    if (outcome_ != Outcome::Running) return;
    Scene* s = scene();
    needle_ = s ? s->find("pin") : nullptr;
    // The press is judged against the needle the player saw: where it stood the input offset
    // before the press, from the swing recorded since the tap. Before the tap nothing is
    // recorded and the needle stands at rest, where it is now.
    float angle = needle_ ? needleAngleDegrees(needle_->transform().rotation()) : 0.0f;
    float turnRate = 0;
    if (needle_ && needleSwinging()) {
        recordNeedle();
        // At the moment the finger landed (or the key went down), not at this frame.
        const double seenAt = Time::gameTimeAt(Input::handledTime()) - InputOffset::seconds();
        angle = needleHistory_.angleAt(seenAt);
        turnRate = needleHistory_.turnRateAt(seenAt);
    }
    const LaunchZone zone = rateLaunch(angle);
    const float late = msFromUpright(angle, turnRate);
    const std::string label = pressLabel(zone, late);
    if (!label.empty()) {
        launchLabelRoutine_.stop();
        launchLabelRoutine_ = startRoutine(showLaunchLabel(label, labelColor(zone)));
    }
    if (zone == LaunchZone::Outer) {
        if (needleSwinging()) uncountedPress_ = true; // not counted: the player may press again
        return;
    }
    if (Input::handlingPointer() && std::isfinite(late)) TimingOffer::notePress(static_cast<int>(std::lround(late)));
    vibrate(HapticPattern::LightImpact);
    pressShare_ = shareOfCentre(angle);
    pressMs_ = late;
    if (Animator* needleSwing = views.needleSwing.get()) needleSwing->setEnabled(false);
    const bool centred = zone == LaunchZone::Centre;
    startRoutine(pushTruck(selectedTruck(), centred ? centredPushes(record().pushSpeed) : weakPushes()));
    showOwner(views.gasButton, false);
    pressCounted_ = true;
    SoundManager::PlaySound(NameOfSounds::RaceSound, 1);
    showOwner(views.countdownText, false);
    startRoutine(crowdAfterLaunch(centred));
    if (centred) {
        if (!stuckTimer_.running()) stuckTimer_ = startRoutine(failWhenStuck());
    } else {
        endLevel(Outcome::LostOffCentre);
    }
}

Routine GameManager::showLaunchLabel(std::string text, Color color) {
    if (Text* label = views.launchLabel.get()) {
        label->text = std::move(text);
        label->color = color;
        label->object().setActive(true);
    }
    co_await waitSeconds(launchLabelSeconds);
    showOwner(views.launchLabel, false);
}

Routine GameManager::crowdAfterLaunch(bool centred) {
    // The crowd cheers a good launch as it leaves; a weak one gets its groan as it falls short.
    co_await waitSeconds(centred ? 0.7 : 2.5);
    SoundManager::PlaySound(centred ? NameOfSounds::CrowdCheerSound : NameOfSounds::CrowdOhhSound, 1);
}

void GameManager::describe(TypeInfo<GameManager>& t) {
    // The scene files' names for the settings, the views and the actions.
    using G = GameManager;
    using S = LevelPlaySettings;
    using V = LevelPlayViews;
    t.field("levels", &G::settings, &S::levels);
    t.field("currentTheme", &G::settings, &S::theme).range(0, 2);
    t.field("coinsWinOnPlay", &G::settings, &S::winReward).atLeast(0).atMost(100000);
    t.field("countTimer", &G::settings, &S::countdownSeconds).atLeast(1).atMost(60);
    t.field("isTestingLevel", &G::settings, &S::alwaysTestLevel);
    t.field("testingLevel", &G::settings, &S::testLevel).range(0, ThemeProgress::levelsPerTheme - 1);
    t.field("SkyBox1", &G::settings, &S::firstSky);
    t.field("SkyBox2", &G::settings, &S::secondSky);
    t.field("SelfAdPanelPortrait", &G::views, &V::promoPanel);
    t.field("coinsBar", &G::views, &V::winCoinBar);
    t.field("GasButton", &G::views, &V::gasButton);
    t.field("FailPanel", &G::views, &V::failPanel);
    t.field("WinPanel", &G::views, &V::winPanel);
    t.field("pausepanel", &G::views, &V::pausePanel);
    t.field("Vcam", &G::views, &V::cameras);
    t.field("Environments", &G::views, &V::environments);
    t.field("ControlButtons", &G::views, &V::controls);
    t.field("PlayerCar", &G::views, &V::trucks);
    t.field("DoubleRewardBtn", &G::views, &V::doubleRewardButton);
    t.field("LevelNumber", &G::views, &V::levelTitle);
    t.field("SpeedMeterAnim", &G::views, &V::needleSwing);
    t.field("TimeText", &G::views, &V::countdownText);
    t.field("launchLabel", &G::views, &V::launchLabel);
    t.field("failReason", &G::views, &V::failReason);
    t.field("finishTap", &G::views, &V::finishTap);
    t.field("coinSpawner", &G::views, &V::winCoinSpawner);
    t.field("FireFlames", &G::views, &V::finishFires);
    t.action("TaptoPlay", &G::tapToPlay);
    t.action("TruckBoost", &G::pressGas);
    t.action("SkipToPanel", &G::skipToPanel);
    t.action("PauseFun", &G::pause);
    t.action("ResumeFun", &G::resume);
    t.action("BtnClickListner", &G::onButtonClick);
    t.action("Restart", &G::restart);
    t.action("PlayAgain", &G::replay);
    t.action("NextLevel", &G::nextLevel);
    t.action("Next", &G::nextInSceneOrStart);
    t.action("SkipBtnListener", &G::askToSkipLevel);
    t.action("SkipLevel", &G::skipLevel);
    t.action("GoToHome", &G::goHome);
    t.action("GoToLevels", &G::goToLevelSelection);
    t.action("FirstLevel", &G::loadFirstPlayScene);
    t.action("DoubleRewardCoins", &G::doubleReward);
    t.action("CoinsMoveEvent", &G::releaseWinCoins);
}

} // namespace nj
