#include "engine/ui/Button.h"

namespace nj {

void Button::click() {
    if (interactable && isActiveAndEnabled()) invokeAll(onClick);
}

void Button::pointerDown(Vec2 pixel, const UiElement& at) {
    Selectable::pointerDown(pixel, at);
    if (interactable && isActiveAndEnabled()) invokeAll(onPress);
}

void Button::pointerUp(Vec2 pixel, bool over) {
    const bool wasPressed = pressed();
    Selectable::pointerUp(pixel, over);
    if (wasPressed && over) click();
}

void Button::describe(TypeInfo<Button>& t) {
    describeSelectable(t);
    t.field("onClick", &Button::onClick);
    t.field("onPress", &Button::onPress);
}

} // namespace nj
