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
#pragma once

#include <string_view>

namespace nj::ThemeProgress {

inline constexpr int themeCount = 3;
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

} // namespace nj::ThemeProgress
