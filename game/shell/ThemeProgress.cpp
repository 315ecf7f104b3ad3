#include "game/shell/ThemeProgress.h"

#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <string>

namespace nj::ThemeProgress {
namespace {

struct Theme {
    const char* scene;
    const char* title;
    const char* levelKey;    ///< the level the theme plays next
    const char* progressKey; ///< the highest open level
};
constexpr Theme themes[themeCount] = {
    {"Casel", "CASEL", "themeLevel1", "finalLevel1"},
    {"Forest", "FOREST", "themeLevel2", "finalLevel2"},
    {"GamePlay3", "CANYON", "themeLevel3", "finalLevel3"},
};

constexpr const char* themeKey = "CurrentTheme";
constexpr const char* themeFinishedKey = "ThemeNo";

bool isTheme(int theme) { return theme >= 0 && theme < themeCount; }

/// A stored level as level play plays it: one the theme does not have is its first.
int playable(int level) { return level >= 0 && level < levelsPerTheme ? level : 0; }

} // namespace

const char* sceneOf(int theme) { return isTheme(theme) ? themes[theme].scene : nullptr; }

const char* titleOf(int theme) { return isTheme(theme) ? themes[theme].title : ""; }

int themeOfScene(std::string_view scene) {
    for (int t = 0; t < themeCount; ++t)
        if (scene == themes[t].scene) return t;
    return -1;
}

int current() {
    const int theme = Prefs::getInt(themeKey, 0);
    return isTheme(theme) ? theme : 0;
}

int levelOf(int theme) {
    if (!isTheme(theme)) return 0;
    if (theme == current()) return playable(Prefs::getInt(levelKey, 0));
    // A theme never left since its key came in carries on at its highest open level.
    if (!Prefs::hasKey(themes[theme].levelKey))
        return std::clamp(Prefs::getInt(themes[theme].progressKey, 0), 0, levelsPerTheme - 1);
    return playable(Prefs::getInt(themes[theme].levelKey, 0));
}

void carryOn(int theme, int level) {
    const Prefs::Transaction move;
    if (isTheme(theme)) {
        const int left = current();
        // Kept as stored: level play reads one past a theme's levels as its first.
        if (theme != left) Prefs::setInt(themes[left].levelKey, Prefs::getInt(levelKey, 0));
        if (Prefs::getInt(themeKey, -1) != theme) Prefs::setInt(themeKey, theme);
    }
    Prefs::setInt(levelKey, level);
}

void passLevel(int theme, int level, bool won) {
    if (!isTheme(theme)) return;
    const Prefs::Transaction pass;
    constexpr int lastLevel = levelsPerTheme - 1;
    const bool lastOfTheme = level >= lastLevel;
    const bool lastTheme = theme == themeCount - 1;
    if (!lastOfTheme)
        carryOn(theme, level + 1);
    else
        carryOn(lastTheme ? theme : theme + 1, 0);
    // The highest open level becomes the one after this, held at the last: the last theme's
    // goes past it by a win alone, which is how everyLevelWon knows. A finished theme marks the
    // theme it leads to.
    const int opened = lastOfTheme ? lastLevel + (lastTheme && won ? 1 : 0) : level + 1;
    if (highestOpen(theme) < opened) openUpTo(theme, opened);
    if (lastOfTheme && !lastTheme) noteThemeFinished(theme);
}

bool everyLevelWon() {
    // The last theme's progress passes its last level only by winning it (the others stop there).
    for (int t = 0; t < themeCount; ++t) {
        const int lastOpen = t == themeCount - 1 ? levelsPerTheme : levelsPerTheme - 1;
        if (Prefs::getInt(themes[t].progressKey, 0) < lastOpen) return false;
    }
    return true;
}

int storedLevel() { return Prefs::getInt(levelKey, 0); }

bool started() { return Prefs::hasKey(levelKey); }

void startFresh() {
    const Prefs::Transaction fresh;
    Prefs::setInt(levelKey, 0);
    Prefs::setInt(themes[0].progressKey, 0);
}

int highestOpen(int theme) { return isTheme(theme) ? Prefs::getInt(themes[theme].progressKey, 0) : 0; }

void openUpTo(int theme, int level) {
    if (isTheme(theme)) Prefs::setInt(themes[theme].progressKey, level);
}

void noteThemeFinished(int theme) { Prefs::setInt(themeFinishedKey, theme + 1); }

} // namespace nj::ThemeProgress
