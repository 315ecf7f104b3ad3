/*
 * Keeps one pressed flag, set and cleared by the pointer callbacks, and turns it into a tint once
 * per lateUpdate().
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"

namespace nj {

void Selectable::pointerDown(Vec2, const UiElement&) { pressed_ = interactable; }
void Selectable::pointerDrag(Vec2, const UiElement&) {}
void Selectable::pointerUp(Vec2, bool) { pressed_ = false; }

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return getComponent<Graphic>();
}

void Selectable::lateUpdate() {
    // Disabled wins over pressed, so a control switched off mid-press shows disabledColor at once.
    if (Graphic* g = target()) g->stateTint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Selectable::onDisable() {
    pressed_ = false;
    if (Graphic* g = target()) g->stateTint = normalColor;
}

} // namespace nj
