// BackKey: the phone's back key (Escape, or controller B) for a screen that has a close or back button: the key
// presses that button, through the same path as a touch (Button::click), while the screen shows.
//
//   lateUpdate()  each frame: the key clicks `button` when it is on the screen and interactable.
//                 Late, so that the menu's own back-key handling in update() has already seen
//                 this screen's state for the frame: a screen that reopens the garage panel does
//                 not also make that same press quit the game from it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

namespace nj {

class Button;

class BackKey : public Component {
public:
    Weak<Button> button; ///< the screen's back or close button

    void lateUpdate() override;

    static void describe(TypeInfo<BackKey>& t);
};

} // namespace nj
