// PauseWhenAway: a running level pauses when the phone looks away (another app, the home key,
// the screen going off; on the desktop, the window losing the focus): the level stops where it
// is instead of playing out, and the player comes back to the pause panel. The engine silences
// the sound meanwhile (AppLifecycle); this is the level's part.
//
//   update()  each frame, also while paused: while the game is away (Application::inForeground
//             false), not paused (time scale above 0) and the pause button shows (a running level),
//             presses the pause button, through the same path as a touch (Button::click), once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

namespace nj {

class Button;

class PauseWhenAway : public Component {
public:
    Weak<Button> pause; ///< the play screen's pause button

    void update() override;

    static void describe(TypeInfo<PauseWhenAway>& t);
};

} // namespace nj
