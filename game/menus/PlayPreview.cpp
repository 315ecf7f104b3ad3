#include "game/menus/PlayPreview.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/shell/LevelStars.h"
#include "game/shell/ThemeProgress.h"

#include <string>

namespace nj {

void PlayPreview::start() {
    const int theme = scene() ? ThemeProgress::themeOfScene(scene()->name()) : -1;
    if (theme < 0) {
        object().setActive(false);
        return;
    }
    // PLAY plays the stored level in this scene, the current theme's level (the same theme but for a
    // start straight into another theme's scene).
    const int level = ThemeProgress::levelOf(ThemeProgress::current());
    if (Text* line = levelLine.get())
        line->text = std::string(ThemeProgress::titleOf(theme)) + " · LEVEL " + std::to_string(level + 1);
    if (SceneObject* won = everyLevelWon.get()) won->setActive(ThemeProgress::everyLevelWon());
    if (Text* line = starsLine.get()) {
        const int toEarn = LevelStars::toEarn();
        line->text =
            toEarn > 0 ? std::to_string(toEarn) + (toEarn == 1 ? " STAR TO EARN" : " STARS TO EARN") : "EVERY STAR WON";
    }
}

void PlayPreview::describe(TypeInfo<PlayPreview>& t) {
    t.field("levelLine", &PlayPreview::levelLine);
    t.field("everyLevelWon", &PlayPreview::everyLevelWon);
    t.field("starsLine", &PlayPreview::starsLine);
}

} // namespace nj
