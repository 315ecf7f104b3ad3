// ThemeProgress: which theme the game plays and where each theme carries on. "CurrentTheme" is
// the theme a start opens and "level" the level it plays next, as level play reads it; every
// other theme keeps its own next level in its "themeLevel" key ("themeLevel1" to "themeLevel3"
// for themes 0 to 2, beside their "finalLevel" keys), written as the game leaves that theme. So
// playing Forest never moves Casel's level, and a level set by hand in "level" is the one played.
//
// Stores from before the per-theme keys held one "level" for every theme and a "CurrentTheme"
// nothing read: they read as they are, the theme last chosen at that "level", every other theme
// at its highest open level, so no player loses a level. Any key may hold anything: a theme or
// a level out of range reads as 0, as level play plays it.
//
// Every reader and writer of these keys goes through here, and the highest open level of each
// theme ("finalLevel1" to "finalLevel3") too.
#pragma once

#include "engine/prefs/PrefKeyRule.h"

#include <span>
#include <string_view>

namespace nj::ThemeProgress {

inline constexpr int themeCount = 3;
inline constexpr const char* levelKey = "level";               ///< the current theme's next level
inline constexpr const char* progressKeyPrefix = "finalLevel"; ///< + 1 to 3: a theme's highest open level
inline constexpr int levelsPerTheme = 10;

/// The theme's scene ("Casel", "Forest", "GamePlay3"); nullptr for a number that is no theme.
const char* sceneOf(int theme);
/// The theme's name as the player reads it ("CASEL", "FOREST", "CANYON"); "" for no theme.
const char* titleOf(int theme);
/// The theme whose scene has this name; -1 for any other scene.
int themeOfScene(std::string_view scene);

/// The theme a start opens: "CurrentTheme" when it names a theme, else 0.
int current();
/// The level the theme plays next, 0 to levelsPerTheme - 1.
int levelOf(int theme);

/// From now on the game plays `theme` at `level`, in one transaction: the theme left keeps its
/// level in its own key, "CurrentTheme" and "level" take the new ones. For a number that is no
/// theme only "level" is stored.
void carryOn(int theme, int level);

/// The theme's level is won (`won`) or skipped: the game carries on past it, and the level after
/// it opens on the level selection whatever was open before, in one transaction. Past the
/// theme's last level (or beyond it) that is the next theme's first, open from the start; past
/// the last theme's, its own first, and only a win there counts the last level as won
/// (everyLevelWon). For a number that is no theme nothing is stored.
void passLevel(int theme, int level, bool won);

/// True once the last level of the last theme has been won with every theme open to its end.
bool everyLevelWon();

/// "level" as stored, whatever it holds (level play says so when it is no level of the theme).
int storedLevel();
/// Something has been played or chosen: "level" is stored.
bool started();
/// The first launch's values: level 0 of the first theme, and its first level open.
void startFresh();
/// The theme's highest open level as stored, whatever it holds; 0 for a number that is no theme.
int highestOpen(int theme);
/// Stores `level` as the theme's highest open level; nothing for a number that is no theme.
void openUpTo(int theme, int level);
/// Notes that the theme's last level is open, so the next theme is the one to play ("ThemeNo").
void noteThemeFinished(int theme);

} // namespace nj::ThemeProgress
