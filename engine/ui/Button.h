// Button: a control that calls its bound actions when a press that began on it ends on it.
// In a scene file: "onClick": [ { "target": "#menu", "call": "MainMenu.SettingBtn" } ]; an
// integer argument ("arg": 3) reaches actions that take one (a level button's number).
// The actions run during the Input phase of the frame, before update().
#pragma once

#include "engine/core/ActionBinding.h"
#include "engine/ui/Selectable.h"

namespace nj {

class Button : public Selectable {
public:
    ActionList onClick;

    /// Runs the bound actions as a click would (when interactable).
    void click();
    void pointerUp(Vec2 pixel, bool over) override;

    static void describe(TypeInfo<Button>& t);
};

} // namespace nj
