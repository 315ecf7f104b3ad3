// GameManager: how a level ends. A level has one outcome: whichever of win, off-centre, stuck or
// time-out comes first holds, and only it pays, stores and shows its panel. The win stores the
// balance with the reward, the next level and the theme's progress in one transaction; the win
// of a theme's last level carries on at the next theme's first level, the last theme's at its own.
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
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
#include "game/services/InAppReviewScript.h"
#include "game/shell/CoinWallet.h"
#include "game/shell/SceneRefs.h"
#include "game/shell/ThemeProgress.h"

#include <string>

namespace nj {

namespace {

constexpr int finalLevelOfTheme = 9;  ///< the level whose win opens the next theme
constexpr float stuckSeconds = 8;     ///< a centred launch that has not finished by then has failed
constexpr float winCoinTick = 0.001f; ///< s between coins of the win's count-up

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

bool GameManager::settle(Outcome outcome) {
    if (outcome_ != Outcome::Running) return false;
    outcome_ = outcome;
    Log::info("level outcome: ", scene() ? scene()->name() : std::string(), " level ", currentLevel, " truck ",
              selectedPlayer, " ", outcomeText(outcome));
    // A win's run ends at the finish; a loss's once its sequence has stopped the truck.
    if (outcome == Outcome::Won) reportTruckEnded();
    if (outcome != Outcome::Won) setLabel(failReason, failText(outcome));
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

Routine GameManager::FailWhenStuck() {
    co_await waitSeconds(stuckSeconds);
    if (settle(Outcome::LostStuck)) LoseGame();
}

void GameManager::WinGame() {
    if (!settle(Outcome::Won)) return;
    // The balance with the reward, the next level and the theme's progress land together, built
    // on the balance as it is stored now: coins paid since set-up (a daily reward claimed over the
    // run-up, a `prefs set` beside the game) show in the labels from here on.
    const Prefs::Transaction win;
    shownBalance_ = CoinWallet::balance();
    startRoutine(ShowWinPanel());
    show(ControlButtons, false);
    if (MainMenu* menu = MainMenu::instance.get(); menu && menu->coinTexts.size() > 3)
        setLabel(menu->coinTexts[3], std::to_string(shownBalance_));
    startRoutine(CountCoins(coinsWinOnPlay, winCoinTick));
    if (!onLastLevel())
        ThemeProgress::carryOn(currentTheme, saturatingAdd(currentLevel, 1));
    else if (currentTheme + 1 < ThemeProgress::themeCount)
        ThemeProgress::carryOn(currentTheme + 1, 0);
    else
        ThemeProgress::carryOn(currentTheme, 0);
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
    stopTruck(selectedTruck());
    SoundManager::PlaySound(NameOfSounds::LevelComplete, 0.3f);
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

Routine GameManager::showTimeOutPanel() {
    SoundManager::PlaySound(NameOfSounds::CrowdOhhSound, 1);
    setLabel(TimeText, "TIME OUT!!!");
    co_await waitSeconds(0.5);
    showOwner(TimeText, false);
    show(ControlButtons, false);
    co_await waitSeconds(0.5);
    show(FailPanel, true);
    // The run is over once its panel is up: its restart may leave before the truck is stopped.
    reportTruckEnded();
    co_await waitSeconds(1);
    SoundManager::PlaySound(NameOfSounds::LevelFail, 1);
    co_await waitSeconds(1);
    stopTruck(selectedTruck());
}

void GameManager::UnLockNextLevel() {
    // Themes 0 and 1 open up to their last level and then mark the next theme; theme 2 has no
    // theme after it.
    static constexpr const char* keys[] = {"finalLevel1", "finalLevel2", "finalLevel3"};
    if (currentTheme < 0 || currentTheme > 2) return; // set from code past the load's range check
    const char* key = keys[currentTheme];
    const int highestOpen = Prefs::getInt(key, 0);
    if (currentTheme < 2 && highestOpen >= finalLevelOfTheme) {
        Prefs::setInt("ThemeNo", currentTheme + 1);
        return;
    }
    if (highestOpen == currentLevel) Prefs::setInt(key, saturatingAdd(highestOpen, 1));
}

} // namespace nj
