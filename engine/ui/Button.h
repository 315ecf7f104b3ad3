// Button: a control that calls its bound actions when a press that began on it ends on it.
// In a scene file: "onClick": [ { "target": "#menu", "call": "MainMenu.SettingBtn" } ]; an
// integer argument ("arg": 3) reaches actions that take one (a level button's number).
// "onPress" actions run the moment a press begins on it instead, for controls where the
// instant of the touch is the player's act (the gas, the tap to play, a tap along with a
// beat): the lift then does nothing more. Input::handledTime() is the moment of the touch.
// The actions run during the Input phase of the frame, before update().
#pragma once

#include "engine/core/ActionBinding.h"
#include "engine/ui/Selectable.h"

namespace nj {

class Button : public Selectable {
public:
    ActionList onClick;
    ActionList onPress; ///< run when a press begins on the control (when interactable)

    /// Runs the bound actions as a press and release at once would (when interactable): the
    /// press's, then the click's. Keys and the pad press a control this way.
    void click();
    void pointerDown(Vec2 pixel, const UiElement& at) override;
    void pointerUp(Vec2 pixel, bool over) override;

    static void describe(TypeInfo<Button>& t);
};

} // namespace nj
