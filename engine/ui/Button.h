// Button: a control that calls its bound actions when a press that began on it ends on it.
// In a scene file: "onClick": [ { "target": "#menu", "call": "MainMenu.SettingBtn" } ]; an
// integer argument ("arg": 3) reaches actions that take one (a level button's number).
// "onPress" actions run the moment a press begins on it instead, for controls where the
// instant of the touch matters more than the lift (a tap along with a beat).
// The actions run during the Input phase of the frame, before update().
#pragma once

#include "engine/core/ActionBinding.h"
#include "engine/ui/Selectable.h"

namespace nj {

class Button : public Selectable {
public:
    ActionList onClick;
    ActionList onPress; ///< run when a press begins on the control (when interactable)

    /// Runs the bound actions as a click would (when interactable).
    void click();
    void pointerDown(Vec2 pixel, const UiElement& at) override;
    void pointerUp(Vec2 pixel, bool over) override;

    static void describe(TypeInfo<Button>& t);
};

} // namespace nj
