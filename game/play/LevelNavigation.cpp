// GameManager: the panels' buttons. Pause holds game time; the win and fail panels replay the
// level, open the next one or return to the garage. A reload that goes straight back into play
// stores the restart flag with the level (and truck) to play in one transaction.
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "game/audio/SoundManager.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PlayersUnlockController.h"
#include "game/play/GameManager.h"
#include "game/play/TruckDrive.h"
#include "game/services/AdsManager.h"
#include "game/shell/SceneRefs.h"
#include "game/shell/StraightIntoPlay.h"
#include "game/shell/ThemeProgress.h"
#include "game/shell/Trucks.h"

#include <string>

namespace nj {

namespace {

constexpr int finalLevelOfScene = 9; ///< Next on this level returns to the start of the game
constexpr int skipLevelReward = 4;   ///< the advert reward that skips the level

void click() { SoundManager::PlaySound(NameOfSounds::ButtonClick, 1); }

} // namespace

void GameManager::pause() {
    Time::setTimeScale(0);
    show(views.pausePanel, true);
    click();
}

void GameManager::resume() {
    show(views.pausePanel, false);
    click();
    Time::setTimeScale(1);
    // A pause must not aim for the player: the needle goes back to its end and rests a fresh
    // chance while, so the first centred moment is as far off and as unknown as after the tap.
    // The countdown is left as it stood.
    if (needleSwinging()) restNeedle(Time::time());
}

void GameManager::onButtonClick() { click(); }

void GameManager::restart() {
    // Straight back into play only with the level to play.
    const Prefs::Transaction restart;
    StraightIntoPlay::ask();
    SceneManager::loadSceneAsync(SceneManager::activeSceneName());
    ThemeProgress::carryOn(settings.theme, level_);
    Time::setTimeScale(1);
    click();
}

void GameManager::replay() {
    SceneManager::loadScene(SceneManager::activeSceneName());
    ThemeProgress::carryOn(settings.theme, level_);
    Time::setTimeScale(1);
    setThrottle(selectedTruck(), 0);
}

void GameManager::nextLevel() {
    // A finished theme leads on to the next theme's first level, in that theme's scene; after
    // the last theme, a one-level trial or a scene that is no theme's, home shows the garage.
    const bool themeDone = onLastLevel();
    const bool themeScene = ThemeProgress::themeOfScene(SceneManager::activeSceneName()) == settings.theme;
    const char* nextTheme = themeScene ? ThemeProgress::sceneOf(settings.theme + 1) : nullptr;
    if (themeDone && (!nextTheme || PlayersUnlockController::Try)) {
        goHome();
        return;
    }
    const std::string scene = themeDone ? std::string(nextTheme) : SceneManager::activeSceneName();
    if (PlayersUnlockController::Try) {
        // The trial lasts one level: no restart flag, so the reload opens the garage.
        SceneManager::loadScene(scene);
    } else {
        // Straight into play only with the truck and the level to play.
        const Prefs::Transaction next;
        if (MainMenu* menu = MainMenu::instance.get()) show(menu->loadingPanel, true);
        SceneManager::loadSceneAsync(scene);
        if (PlayersUnlockController* garage = PlayersUnlockController::instance.get())
            Trucks::select(garage->shownTruck);
        StraightIntoPlay::ask();
        if (themeDone)
            ThemeProgress::carryOn(settings.theme + 1, 0);
        else
            ThemeProgress::carryOn(settings.theme, level_ + 1);
        show(views.winPanel, false);
    }
    if (!themeDone && level_ % 5 == 0) SceneManager::loadScene(scene);
}

void GameManager::nextInSceneOrStart() {
    if (level_ == finalLevelOfScene) {
        SceneManager::loadSceneAsync(0);
    } else {
        ThemeProgress::carryOn(settings.theme, saturatingAdd(level_, 1));
        SceneManager::loadScene(SceneManager::activeSceneName());
    }
    click();
}

void GameManager::askToSkipLevel() {
    if (!AdsManager::videoReachable()) return;
    // The level play live when the video opens skips its level; with none the reward is dropped.
    const auto skip = [] {
        if (GameManager* gm = GameManager::instance.get())
            gm->skipLevel();
        else
            Log::info("GameManager: reward type ", skipLevelReward, " dropped: no level play is live");
    };
    if (AdsManager* ads = AdsManager::instance.get()) ads->showRewardedVideo(skipLevelReward, skip);
}

void GameManager::skipLevel() {
    // A skip opens the level after this one as a win would, and past a theme's last level goes
    // on to the next theme, in its scene, on its garage.
    ThemeProgress::passLevel(settings.theme, level_, false);
    SceneManager::loadScene(homeScene());
    click();
}

void GameManager::goHome() {
    MainMenu* menu = MainMenu::instance.get();
    if (menu) show(menu->loadingPanel, true);
    SceneManager::loadSceneAsync(homeScene());
    show(views.winPanel, false);
    show(views.failPanel, false);
    if (menu) show(menu->garagePanel, true);
    show(views.pausePanel, false);
    if (menu) {
        show(menu->playScreen, false);
        show(menu->garageSet, true);
    }
    show(views.controls, false);
    show(record().object, false);
    Time::setTimeScale(1);
    click();
    for (int i = 0; i < static_cast<int>(views.trucks.size()); ++i) {
        show(itemAt(views.trucks, i), true);
        setThrottle(itemAt(views.trucks, i), 0);
    }
}

void GameManager::goToLevelSelection() {
    MainMenu::levelsOnArrival = true;
    goHome();
}

std::string GameManager::homeScene() const {
    const std::string active = SceneManager::activeSceneName();
    if (ThemeProgress::themeOfScene(active) != settings.theme) return active;
    return ThemeProgress::sceneOf(ThemeProgress::current());
}

void GameManager::loadFirstPlayScene() { SceneManager::loadScene("GamePlay1"); }

} // namespace nj
