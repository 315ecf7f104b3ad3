// GameManager: how a level ends, decided in one place (endLevel). A level has one outcome:
// whichever of win (reachFinish), off-centre (the press), stuck (the stuck timer) or time-out
// (the countdown) comes first holds, and only it pays, stores and shows its panel. The win stores the
// balance with the reward, the next level and the theme's progress in one transaction; the win
// of a theme's last level carries on at the next theme's first level, the last theme's at its own,
// and earns 1 to 3 stars from how close the press came to upright (LevelStars).
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/audio/SoundManager.h"
#include "game/menus/MainMenu.h"
#include "game/play/FinishDistance.h"
#include "game/play/GameManager.h"
#include "game/play/TruckDrive.h"
#include "game/play/WinSummary.h"
#include "game/services/InAppReviewScript.h"
#include "game/shell/CoinWallet.h"
#include "game/shell/LevelStars.h"
#include "game/shell/SceneRefs.h"
#include "game/shell/ThemeProgress.h"

#include <string>

namespace nj {

namespace {

constexpr float stuckSeconds = 8;        ///< a centred launch that has not finished by then has failed
constexpr double finishShotSeconds = 7;  ///< the finish camera's shot before the win panel
constexpr float winCoinTick = 0.001f;    ///< s between coins of the win's count-up
constexpr double loseWatchSeconds = 5;   ///< the longest a lost run plays out before its panel
constexpr double loseCheckSeconds = 0.1; ///< how often it looks whether the truck has stopped
constexpr double restHoldSeconds = 0.3;  ///< slower than restSpeed this long: the truck has stopped
constexpr float restSpeed = 0.3f;        ///< m/s

/// What the fail panel tells the player about a lost run.
const char* failText(GameManager::Outcome outcome) {
    switch (outcome) {
    case GameManager::Outcome::LostOffCentre: return "Weak launch: press GAS while the needle points at GO";
    case GameManager::Outcome::LostStuck: return "Stuck: the truck did not reach the finish";
    case GameManager::Outcome::TimedOut: return "No press in time: press GAS before the count runs out";
    case GameManager::Outcome::Won:
    case GameManager::Outcome::Running: break;
    }
    return "";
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

void GameManager::reachFinish() {
    // A finish after a loss has begun changes nothing: the first outcome holds.
    if (outcome_ != Outcome::Running) return;
    showCamera(2, true);
    showCamera(1, false);
    showCamera(0, false);
    endLevel(Outcome::Won);
    for (const auto& fire : views.finishFires) show(fire, true);
}

bool GameManager::endLevel(Outcome outcome) {
    if (outcome_ != Outcome::Running) return false;
    outcome_ = outcome;
    Log::info("level outcome: ", scene() ? scene()->name() : std::string(), " level ", level_, " truck ", truck_, " ",
              outcomeText(outcome));
    switch (outcome) {
    case Outcome::Won:
        stuckTimer_.stop();
        // A win's run ends at the finish; a loss's once its sequence has stopped the truck.
        reportTruckEnded();
        storeWin();
        break;
    case Outcome::LostOffCentre:
    case Outcome::LostStuck:
        setLabel(views.failReason, failText(outcome));
        showOwner(views.countdownText, false);
        startRoutine(showLosePanel());
        break;
    case Outcome::TimedOut:
        // A press in X did not count, and the player should hear that it was the X, not the time.
        setLabel(views.failReason,
                 uncountedPress_ ? "Your press was in X and did not count: press GAS at GO" : failText(outcome));
        startRoutine(showTimeOutPanel());
        break;
    case Outcome::Running: break;
    }
    return true;
}

void GameManager::reportTruckEnded() {
    if (outcome_ == Outcome::Running || truckEndedReported_) return;
    truckEndedReported_ = true;
    const SceneObject* levelObject = record().object.get();
    const SceneObject* truck = selectedTruck();
    if (const auto past = levelObject && truck ? distancePastFinish(*levelObject, *truck) : std::nullopt)
        Log::info(truckEndedLine(*past));
}

Routine GameManager::failWhenStuck() {
    co_await waitSeconds(stuckSeconds);
    endLevel(Outcome::LostStuck);
}

void GameManager::storeWin() {
    // The balance with the reward, the next level and the theme's progress land together, built
    // on the balance as it is stored now: coins paid since set-up (a daily reward claimed over the
    // run-up, a `prefs set` beside the game) show in the labels from here on.
    const Prefs::Transaction win;
    startRoutine(showWinPanel());
    show(views.controls, false);
    show(views.finishTap, true);
    if (MainMenu* menu = MainMenu::instance.get(); menu && menu->coinTexts.size() > 3)
        setLabel(menu->coinTexts[3], std::to_string(MainMenu::shownBalance()));
    startRoutine(payWin(settings.winReward, winCoinTick));
    ThemeProgress::passLevel(settings.theme, level_, true);
    awardStars();
}

void GameManager::awardStars() {
    const int earned = LevelStars::earnedFor(pressShare_);
    const int best = LevelStars::record(settings.theme, level_, earned);
    Log::info("stars: ", scene() ? scene()->name() : std::string(), " level ", level_, ": ", earned, " of ",
              LevelStars::maxStars, " (best ", best, ")");
    SceneObject* panel = views.winPanel.get();
    WinSummary* card = panel ? panel->getComponentInChildren<WinSummary>(true) : nullptr;
    if (!card) return;
    card->showStars(earned, pressMs_);
    if (onLastLevel()) card->showThemeComplete(settings.theme);
}

void GameManager::skipToPanel() {
    if (outcome_ == Outcome::Won) skipToPanel_ = true;
}

Routine GameManager::showWinPanel() {
    co_await waitSeconds(0.1);
    showCamera(2, true);
    showCamera(1, false);
    // The finish shot, unless the player taps through it.
    for (const double shotEnds = Time::time() + finishShotSeconds; !skipToPanel_ && Time::time() < shotEnds;)
        co_await nextFrame();
    showCamera(0, true);
    showCamera(2, false);
    show(views.finishTap, false);
    show(views.winPanel, true);
    if (SceneObject* truck = selectedTruck())
        if (auto* drive = truck->getComponent<VehicleController>()) drive->killEngine();
    co_await waitSeconds(0.7);
    stopTruck(selectedTruck());
    SoundManager::PlaySound(NameOfSounds::LevelComplete, 0.3f);
    if (level_ == 0) InAppReviewScript::reviewDue = true; // asked for on the next garage
}

Routine GameManager::showLosePanel() {
    // The failed jump plays out until the truck comes to rest (a weak launch that stalls on the
    // ramp, a truck that dropped into the pit) or for 5 s at most; then the panel says so.
    double still = 0;
    for (double waited = 0; waited < loseWatchSeconds && still < restHoldSeconds; waited += loseCheckSeconds) {
        co_await waitSeconds(loseCheckSeconds);
        const SceneObject* truck = selectedTruck();
        const RigidBody* body = truck ? truck->getComponent<RigidBody>() : nullptr;
        still = body && glm::length(body->velocity()) < restSpeed ? still + loseCheckSeconds : 0;
    }
    stopTruck(selectedTruck());
    reportTruckEnded();
    co_await waitSeconds(1);
    show(views.controls, false);
    show(views.failPanel, true);
    SoundManager::PlaySound(NameOfSounds::LevelFail, 1);
}

Routine GameManager::showTimeOutPanel() {
    SoundManager::PlaySound(NameOfSounds::CrowdOhhSound, 1);
    setLabel(views.countdownText, "TIME OUT!!!");
    co_await waitSeconds(0.5);
    showOwner(views.countdownText, false);
    show(views.controls, false);
    co_await waitSeconds(0.5);
    show(views.failPanel, true);
    // The run is over once its panel is up: its restart may leave before the truck is stopped.
    reportTruckEnded();
    co_await waitSeconds(1);
    SoundManager::PlaySound(NameOfSounds::LevelFail, 1);
    co_await waitSeconds(1);
    stopTruck(selectedTruck());
}

} // namespace nj
