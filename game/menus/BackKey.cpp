/*
 * Turns a back key press into a click on the screen's button, and ignores the press while that
 * button is gone or hidden.
 */
#include "game/menus/BackKey.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace nj {

void BackKey::lateUpdate() {
    if (!Input::keyPressed(Key::Escape) && !Input::keyPressed(Key::GamepadB)) return;
    Button* b = button.get();
    if (b && b->object().activeInHierarchy()) b->click();
}

void BackKey::describe(TypeInfo<BackKey>& t) { t.field("button", &BackKey::button); }

} // namespace nj
