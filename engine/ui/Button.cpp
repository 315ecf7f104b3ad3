#include "engine/ui/Button.h"

namespace nj {

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    invokeAll(onPress);
    // The press's actions may have hidden the control (the gas goes once pressed).
    if (isActiveAndEnabled()) invokeAll(onClick);
}

void Button::pointerDown(Vec2 pixel, const UiElement& at) {
    Selectable::pointerDown(pixel, at);
    if (interactable && isActiveAndEnabled()) invokeAll(onPress);
}

void Button::pointerUp(Vec2 pixel, bool over) {
    const bool wasPressed = pressed();
    Selectable::pointerUp(pixel, over);
    if (wasPressed && over && interactable && isActiveAndEnabled()) invokeAll(onClick);
}

void Button::describe(TypeInfo<Button>& t) {
    describeSelectable(t);
    t.field("onClick", &Button::onClick);
    t.field("onPress", &Button::onPress);
}

} // namespace nj
