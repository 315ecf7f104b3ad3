/*
 * Turns a press's distance into stars and keeps each theme's bests as a string of digits. Reads of
 * the bests go through row(), which rebuilds whatever is stored into a full row, so best(),
 * themeTotal() and record() can index it and subtract '0' without further checks. Theme and level
 * numbers are tested before that, because they index keys and the row.
 */
#include "game/shell/LevelStars.h"

#include "engine/prefs/Prefs.h"
#include "game/shell/ThemeProgress.h"

#include <algorithm>
#include <string>

namespace nj::LevelStars {
namespace {

constexpr const char* keys[ThemeProgress::themeCount] = {"stars1", "stars2", "stars3"};

bool isTheme(int theme) { return theme >= 0 && theme < ThemeProgress::themeCount; }
bool isLevel(int level) { return level >= 0 && level < ThemeProgress::levelsPerTheme; }

int digitValue(char c) { return c >= '0' && c <= '0' + maxStars ? c - '0' : 0; }

/// The theme's row, one star count a level, whatever the key holds.
std::string row(int theme) {
    const std::string stored = Prefs::getString(keys[theme], "");
    // Starting from all zeros fills whatever a short string lacks: "3x2" reads as "3020000000",
    // and characters past the tenth are ignored.
    std::string digits(ThemeProgress::levelsPerTheme, '0');
    for (std::size_t i = 0; i < digits.size() && i < stored.size(); ++i)
        digits[i] = static_cast<char>('0' + digitValue(stored[i]));
    return digits;
}

} // namespace

int earnedFor(float share) {
    const float away = share < 0 ? -share : share;
    // Comparisons with NaN are false, so the negation is what keeps it from reaching the 3 below.
    if (!(away <= 1.0f / 3)) return away <= 2.0f / 3 ? 2 : 1; // NaN too: a win earns at least one
    return 3;
}

int best(int theme, int level) {
    if (!isTheme(theme) || !isLevel(level)) return 0;
    return row(theme)[static_cast<std::size_t>(level)] - '0';
}

int themeTotal(int theme) {
    if (!isTheme(theme)) return 0;
    int sum = 0;
    for (const char c : row(theme)) sum += c - '0';
    return sum;
}

int total() {
    int sum = 0;
    for (int theme = 0; theme < ThemeProgress::themeCount; ++theme) sum += themeTotal(theme);
    return sum;
}

int toEarn() { return ThemeProgress::themeCount * ThemeProgress::levelsPerTheme * maxStars - total(); }

int record(int theme, int level, int earned) {
    if (!isTheme(theme) || !isLevel(level)) return 0;
    if (earned <= 0) return best(theme, level);
    const Prefs::Transaction keep;
    std::string digits = row(theme);
    char& kept = digits[static_cast<std::size_t>(level)];
    // With 2 kept, earning 1 leaves 2 and earning 5 is cut to 3.
    const int bestStars = std::max(kept - '0', std::min(earned, maxStars));
    kept = static_cast<char>('0' + bestStars);
    // Compares with the raw stored text, so a malformed row is rewritten even when the best did
    // not rise.
    if (Prefs::getString(keys[theme], "") != digits) Prefs::setString(keys[theme], digits);
    return bestStars;
}

bool isStarRow(std::string_view text) {
    return text.size() == static_cast<std::size_t>(ThemeProgress::levelsPerTheme) &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '0' + maxStars; });
}

} // namespace nj::LevelStars
