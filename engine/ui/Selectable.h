// Selectable: the part of a button or slider that takes pointer presses and shows its state by
// tinting its target graphic (its own object's graphic unless the scene names another) and by
// shrinking a little while pressed.
// UiSystem calls the pointer callbacks during the Input phase, before any update():
//   pointerDown   a press began on this control (the topmost graphic under it belongs here)
//   pointerDrag   the pressing pointer moved (it may have left the control)
//   pointerUp     the press ended; `over` says whether the pointer was still on this control
// A control that is not interactable still takes (and so blocks) presses but does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace nj {

class Selectable : public Component {
public:
    bool interactable = true;
    Weak<Graphic> targetGraphic;   ///< tinted by state; empty: this object's graphic
    Color normalColor{1, 1, 1, 1}; ///< tint multipliers, rgba 0..1
    Color pressedColor{0.82f, 0.82f, 0.82f, 1};
    Color disabledColor{0.62f, 0.62f, 0.62f, 0.7f};
    float pressedScale = 0.94f; ///< the control and its children shrink to this while pressed

    bool pressed() const { return pressed_; }
    /// The scale the control is drawn at on top of its transform's (its press area keeps 1).
    float visualScale() const { return pressed_ ? pressedScale : 1.0f; }

    virtual void pointerDown(Vec2 pixel, const UiElement& at);
    virtual void pointerDrag(Vec2 pixel, const UiElement& at);
    virtual void pointerUp(Vec2 pixel, bool over);

    void lateUpdate() override;
    void onDisable() override;

    template <typename T> static void describeSelectable(TypeInfo<T>& t) {
        t.field("interactable", &Selectable::interactable);
        t.field("targetGraphic", &Selectable::targetGraphic);
        t.field("normalColor", &Selectable::normalColor);
        t.field("pressedColor", &Selectable::pressedColor);
        t.field("disabledColor", &Selectable::disabledColor);
        t.field("pressedScale", &Selectable::pressedScale).range(0, 1);
    }

protected:
    Graphic* target() const;

private:
    bool pressed_ = false;
};

} // namespace nj
