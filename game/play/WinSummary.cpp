/*
 * Fills the win card in two stages: the show calls write the texts, dim the stars and keep the
 * earned count, then enabling the panel starts the routine that lights that many. The count must
 * therefore be set before the panel is enabled.
 */
#include "game/play/WinSummary.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/LevelStars.h"
#include "game/shell/ThemeProgress.h"

#include <cmath>
#include <string>

namespace nj {
namespace {

// An empty text also hides the label's object, and a later non-empty one brings it back.
void setText(const Weak<Text>& label, const std::string& text) {
    if (Text* t = label.get()) {
        t->text = text;
        t->object().setActive(!text.empty());
    }
}

std::string starsOf(int count, int of) { return std::to_string(count) + " of " + std::to_string(of) + " stars"; }

} // namespace

void WinSummary::showStars(int earned, float msFromUpright) {
    earned_ = earned;
    for (const auto& star : stars)
        if (Image* s = star.get()) s->color = dimColor;
    // NaN is caught before lround, whose result for it is unspecified. The sign is chosen after
    // rounding, so 37.6 reads "+38 ms", -12.4 reads "-12 ms" and -0.3 reads "+0 ms".
    const long ms = std::isnan(msFromUpright) ? 0 : std::lround(msFromUpright);
    setText(pressOffset, std::isnan(msFromUpright) ? "" : (ms >= 0 ? "+" : "") + std::to_string(ms) + " ms");
}

void WinSummary::showThemeComplete(int theme) {
    const int perTheme = ThemeProgress::levelsPerTheme * LevelStars::maxStars;
    const char* next = ThemeProgress::titleOf(theme + 1);
    // An empty title for the following theme marks this one as the last; the stars are then
    // counted over all themes.
    if (*next == '\0') {
        setText(title, "EVERY LEVEL WON!");
        setText(themeLine, starsOf(LevelStars::total(), perTheme * ThemeProgress::themeCount));
        return;
    }
    setText(title, std::string(ThemeProgress::titleOf(theme)) + " COMPLETE");
    setText(themeLine, starsOf(LevelStars::themeTotal(theme), perTheme) + " · " + next + " OPENS");
}

void WinSummary::onEnable() {
    // A run left from an earlier showing is stopped first, so two never light the stars together.
    lighting_.stop();
    lighting_ = startRoutine(lightStars());
}

Routine WinSummary::lightStars() {
    // The wait comes before each star: at 0.35 s, two earned stars light after about 0.35 and 0.7
    // s. A count above the list's size stops at its end.
    for (int i = 0; i < static_cast<int>(stars.size()) && i < earned_; ++i) {
        co_await waitRealSeconds(starSeconds);
        if (Image* s = stars[static_cast<std::size_t>(i)].get()) s->color = litColor;
    }
}

void WinSummary::describe(TypeInfo<WinSummary>& t) {
    t.field("starImages", &WinSummary::stars);
    t.field("title", &WinSummary::title);
    t.field("pressOffset", &WinSummary::pressOffset);
    t.field("themeLine", &WinSummary::themeLine);
    t.field("litColor", &WinSummary::litColor);
    t.field("dimColor", &WinSummary::dimColor);
    t.field("starSeconds", &WinSummary::starSeconds).above(0);
}

} // namespace nj
