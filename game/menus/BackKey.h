// BackKey: the phone's back key (Escape, or a controller's B) for a screen's close or back button,
// the component on the button itself. On the frame the key goes down it presses the button,
// through the same path as a touch (Button::click), when a touch on the button would reach it:
// the button is on the screen, answers, and nothing lies over its middle. So one press closes
// the topmost screen only (the trucks panel, not the settings under it) and nothing that a
// player could not press by hand.
//
//   lateUpdate()  each frame: the press, as above. Late, so that the menu's own back-key
//                 handling in update() has already seen the screens as they were at the press:
//                 a screen closing back to the garage does not also make that press quit the
//                 game from it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

class BackKey : public Component {
public:
    void lateUpdate() override;

    /// The key that goes back: Escape (a phone's back key arrives as it) or a controller's B.
    static bool pressed();

    static void describe(TypeInfo<BackKey>&) {}
};

} // namespace nj
