// LevelStars: how well each level has gone, 1 to 3 stars a won level, from how close the gas
// press came to the needle standing upright. A press at upright earns 3; its distance from
// upright is read as a share of the centred half window (0 upright, 1 at GO's edge): within a
// third 3 stars, within two thirds 2, else 1.
//
// The best of each level is kept per theme in "stars1", "stars2", "stars3" (themes 0 to 2): ten
// digits 0 to 3, one a level in order, 0 for a level never won. A weaker win never lowers a best.
// Any key may hold anything: a row that is not ten such digits reads digit by digit, a character
// that is no star count as 0, and the next win writes the row whole again.
#pragma once

#include <string_view>

namespace nj::LevelStars {

inline constexpr int maxStars = 3;

/// The stars a win earns with the press `share` of the half window from upright (either side).
int earnedFor(float share);

/// The best stars of the theme's level, 0 when never won (or no such theme or level).
int best(int theme, int level);
/// The stars of the theme's levels together, 0 to 30.
int themeTotal(int theme);
/// The stars of every theme together.
int total();
/// The stars every level could still add: the most there are, less those won.
int toEarn();

/// Keeps `earned` as the level's best unless it holds more; returns the best kept. Nothing is
/// stored for a number that is no theme or level, or for no stars at all.
int record(int theme, int level, int earned);

/// True for a row as stored: ten digits 0 to 3.
bool isStarRow(std::string_view text);

} // namespace nj::LevelStars
