/*
 * Clicks its object's button on a back key press, once the button's state and a hit test at its
 * centre allow it.
 */
#include "game/menus/BackKey.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace nj {

bool BackKey::pressed() { return Input::keyPressed(Key::Escape) || Input::keyPressed(Key::GamepadB); }

void BackKey::lateUpdate() {
    if (!pressed()) return;
    Button* button = getComponent<Button>();
    // The hit test below dereferences the scene, so an object without one stops here.
    if (!button || !button->isActiveAndEnabled() || !button->interactable || !object().scene()) return;
    const auto at = UiLayout::locate(object(), Input::screenSize());
    if (at && UiSystem::controlAt(*object().scene(), at->rect.center()) == button) button->click();
}

} // namespace nj
