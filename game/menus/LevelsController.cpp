#include "game/menus/LevelsController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/ThemeProgress.h"

#include <algorithm>
#include <string>

namespace nj {
namespace {

void setLabel(Button& button, const std::string& text) {
    if (SceneObject* label = button.object().findChild("Text"))
        if (Text* t = label->getComponent<Text>()) t->text = text;
}

void setPicture(Button& button, const Sprite& picture) {
    if (Image* face = button.object().getComponent<Image>()) face->sprite = picture;
}

} // namespace

void LevelsController::awake() {
    if (ThemeProgress::started()) {
        Log::info(ThemeProgress::highestOpen(0), " current final level");
        // The stored progress names a button; one we do not have is read as the nearest we do,
        // so a value written by a longer theme or by hand neither closes the theme nor reaches
        // past the list.
        const int stored = ThemeProgress::highestOpen(currentThemeNo);
        const int lastButton = std::max(static_cast<int>(levelsList.size()) - 1, 0);
        currentLevel_ = std::clamp(stored, 0, lastButton);
        for (const auto& entry : levelsList) {
            if (Button* b = entry.get()) {
                close(*b);
                setLabel(*b, "");
            }
        }
        for (int i = 0; i <= currentLevel_ && i < static_cast<int>(levelsList.size()); ++i) {
            if (Button* b = levelsList[static_cast<std::size_t>(i)].get()) {
                open(*b);
                setLabel(*b, std::to_string(i + 1));
            }
        }
        return;
    }
    // First launch: nothing played or chosen yet. The labels keep the scene's text.
    for (const auto& entry : levelsList)
        if (Button* b = entry.get()) close(*b);
    ThemeProgress::startFresh();
    if (!levelsList.empty())
        if (Button* first = levelsList.front().get()) open(*first);
}

void LevelsController::fixedUpdate() { Flash(); }

void LevelsController::Flash() {
    if (counter_ < delay) {
        ++counter_;
        return;
    }
    counter_ = 0;
    const bool wasOn = toggle_;
    toggle_ = !toggle_;
    if (currentLevel_ >= static_cast<int>(levelsList.size())) return;
    Button* b = levelsList[static_cast<std::size_t>(currentLevel_)].get();
    Image* face = b ? b->object().getComponent<Image>() : nullptr;
    if (!face) return;
    // The lit face, then the open one again: the level to play next shines brighter than those
    // won, where a darker tint would read as closed.
    face->sprite = wasOn ? unlockImages : glowImgs;
}

void LevelsController::openLevelSelection(int arg) { startLevel(arg); }

void LevelsController::startLevel(int levelno) {
    // The chosen level becomes the theme's own, and the theme the one a start opens.
    ThemeProgress::carryOn(currentThemeNo, levelno);
    if (SceneObject* panel = loadingPanel.get()) panel->setActive(true);
    const char* scene = ThemeProgress::sceneOf(currentThemeNo);
    if (!scene) return;
    SceneManager::loadSceneAsync(scene);
    Log::info("CurrentTheme No:", currentThemeNo);
}

void LevelsController::chooseForest(int levelnum) {
    // A theme loaded at a level is the theme played from then on, as with startLevel.
    ThemeProgress::carryOn(1, levelnum);
    SceneManager::loadSceneAsync("Forest");
    Log::info("CurrentTheme No:", currentThemeNo);
}

void LevelsController::chooseCanyon(int levelnum) {
    ThemeProgress::carryOn(2, levelnum);
    SceneManager::loadSceneAsync("GamePlay3");
    Log::info("CurrentTheme No:", currentThemeNo);
}

void LevelsController::unlockAllLevels() {
    if (!ThemeProgress::sceneOf(currentThemeNo)) return;
    Log::info("curr theme ", currentThemeNo);
    for (const auto& entry : levelsList) {
        if (Button* b = entry.get()) {
            open(*b);
            setLabel(*b, "");
        }
        ThemeProgress::openUpTo(currentThemeNo, ThemeProgress::levelsPerTheme - 1);
        Flash();
    }
}

// Face and interactable change together, here and in open, so that a button's look and its
// response stay in step.
void LevelsController::close(Button& button) {
    setPicture(button, lockImages);
    button.interactable = false;
}

void LevelsController::open(Button& button) {
    setPicture(button, unlockImages);
    button.interactable = true;
}

void LevelsController::describe(TypeInfo<LevelsController>& t) {
    t.field("levelsList", &LevelsController::levelsList);
    t.field("lockImages", &LevelsController::lockImages);
    t.field("unlockImages", &LevelsController::unlockImages);
    t.field("glowImgs", &LevelsController::glowImgs);
    t.field("loadingPanel", &LevelsController::loadingPanel);
    t.field("delay", &LevelsController::delay).atLeast(0);
    t.field("currentThemeNo", &LevelsController::currentThemeNo).range(0, 2);
    t.action("LevelSelectionFun", &LevelsController::openLevelSelection);
    t.action("StartTheGame", &LevelsController::startLevel);
    t.action("Theme2Levels", &LevelsController::chooseForest);
    t.action("Theme3Levels", &LevelsController::chooseCanyon);
    t.action("UnlockAllLevels", &LevelsController::unlockAllLevels);
}

} // namespace nj
