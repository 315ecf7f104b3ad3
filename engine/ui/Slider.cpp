/*
 * Maps a pointer position to a value in 0..1 and passes it through setValue(), which stores it and
 * runs the actions. The fill and handle follow only in lateUpdate().
 */
#include "engine/ui/Slider.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace nj {

void Slider::setValue(float v) {
    // NaN would pass through clamp and differ from every stored value, so anything not finite
    // becomes 0.
    v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    if (v == value_) return;
    // Stored before the actions run, so they read the new value and setting it again from one
    // returns early.
    value_ = v;
    invokeAll(onValueChanged);
}

void Slider::dragTo(Vec2 pixel, const UiElement& at) {
    // A rect starting at 100 and 200 wide gives 0.25 for pixel 150.
    if (interactable && at.rect.w > 0) setValue((pixel.x - at.rect.x) / at.rect.w);
}

void Slider::pointerDown(Vec2 pixel, const UiElement& at) {
    Selectable::pointerDown(pixel, at);
    dragTo(pixel, at);
}

void Slider::pointerDrag(Vec2 pixel, const UiElement& at) {
    if (pressed()) dragTo(pixel, at);
}

void Slider::lateUpdate() {
    Selectable::lateUpdate();
    if (SceneObject* fill = fillRect.get())
        if (auto* rt = fill->getComponent<RectTransform>()) rt->anchorMax.x = value_;
    if (SceneObject* handle = handleRect.get())
        if (auto* rt = handle->getComponent<RectTransform>()) rt->anchorMin.x = rt->anchorMax.x = value_;
}

void Slider::describe(TypeInfo<Slider>& t) {
    describeSelectable(t);
    t.field("value", &Slider::value_);
    t.field("fillRect", &Slider::fillRect);
    t.field("handleRect", &Slider::handleRect);
    t.field("onValueChanged", &Slider::onValueChanged);
}

} // namespace nj
