// PlayKeys: the keyboard and game-controller way through level play. A key press goes through
// the same path as a touch on the control it stands for (Button::click), and only while that
// control is on the screen, so keys can do nothing a touch could not.
//
//   update()  each frame, also while paused:
//             Space, Enter, controller A: resume while paused, else the tap to play while its
//             prompt shows, then the gas.
//             Escape (the back key), controller Start or B: resume while paused, else pause
//             while the pause button shows (a running level).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

namespace nj {

class Button;

class PlayKeys : public Component {
public:
    Weak<Button> tapToPlay; ///< the full-screen tap-to-play prompt
    Weak<Button> gas;
    Weak<Button> pause;
    Weak<Button> resume; ///< the pause panel's resume button

    void update() override;

    static void describe(TypeInfo<PlayKeys>& t);
};

} // namespace nj
