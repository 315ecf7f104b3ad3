/*
 * Paints the star marks and the theme total in a single pass at start, taking the theme, the
 * buttons and the highest open level from the LevelsController on the same object, whose awake()
 * must have set that level first.
 */
#include "game/menus/LevelStarMarks.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/LevelsController.h"
#include "game/shell/LevelStars.h"
#include "game/shell/ThemeProgress.h"

#include <string>

namespace nj {

void LevelStarMarks::start() {
    const LevelsController* panel = object().getComponent<LevelsController>();
    if (!panel) return;
    const int theme = panel->currentThemeNo;
    for (int level = 0; level < static_cast<int>(panel->levelsList.size()); ++level) {
        const Button* button = panel->levelsList[static_cast<std::size_t>(level)].get();
        SceneObject* marks = button ? button->object().findChild("Stars") : nullptr;
        // An empty button handle or a button without "Stars" is passed over, and the total is
        // still written.
        if (!marks) continue;
        // A closed level has nothing to show yet.
        marks->setActive(level <= panel->currentLevel());
        // Child i stands for star i + 1: with a best of 2, children 0 and 1 are lit and the others
        // dimmed.
        const int best = LevelStars::best(theme, level);
        for (int i = 0; i < static_cast<int>(marks->childCount()); ++i)
            if (Image* star = marks->child(static_cast<std::size_t>(i))->getComponent<Image>())
                star->color = i < best ? litColor : dimColor;
    }
    if (Text* t = total.get())
        t->text = std::to_string(LevelStars::themeTotal(theme)) + "/" +
                  std::to_string(ThemeProgress::levelsPerTheme * LevelStars::maxStars);
}

void LevelStarMarks::describe(TypeInfo<LevelStarMarks>& t) {
    t.field("total", &LevelStarMarks::total);
    t.field("litColor", &LevelStarMarks::litColor);
    t.field("dimColor", &LevelStarMarks::dimColor);
}

} // namespace nj
