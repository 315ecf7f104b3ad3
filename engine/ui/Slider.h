// Slider: a value from 0 to 1 set by pressing and dragging along the control's width. The fill
// object stretches from the left edge to the value, the handle object sits at the value (both
// by their RectTransform anchors, updated after each frame's updates). onValueChanged runs
// whenever the value changes, from a drag or from setValue().
#pragma once

#include "engine/core/ActionBinding.h"
#include "engine/ui/Selectable.h"

namespace nj {

class Slider : public Selectable {
public:
    Weak<SceneObject> fillRect;   ///< stretched to the value; may be empty
    Weak<SceneObject> handleRect; ///< placed at the value; may be empty
    ActionList onValueChanged;

    float value() const { return value_; }
    /// Clamps to 0..1; runs onValueChanged when the value changes.
    void setValue(float v);

    void pointerDown(Vec2 pixel, const UiElement& at) override;
    void pointerDrag(Vec2 pixel, const UiElement& at) override;
    void lateUpdate() override;

    static void describe(TypeInfo<Slider>& t);

private:
    void dragTo(Vec2 pixel, const UiElement& at);
    float value_ = 1; ///< 0..1
};

} // namespace nj
