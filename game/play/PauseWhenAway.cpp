/*
 * Turns the game's loss of the foreground into a click on the pause button, checked anew each
 * frame.
 */
#include "game/play/PauseWhenAway.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace nj {

void PauseWhenAway::update() {
    // A time scale of 0 counts as paused, so a paused level is not clicked again.
    if (Application::inForeground() || Time::timeScale() == 0) return;
    Button* button = pause.get();
    if (!button || !button->isActiveAndEnabled()) return;
    Log::info("level paused: the game is in the background");
    button->click();
}

void PauseWhenAway::describe(TypeInfo<PauseWhenAway>& t) { t.field("pause", &PauseWhenAway::pause); }

} // namespace nj
