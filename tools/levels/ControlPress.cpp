/*
 * Turns an action name into a window point that a pointer press would reach, and queues such a
 * press. Each look-up goes through reachablePoint, which takes the buttons bound to the action,
 * finds where their centres lie and asks the UI what is on top there. No state is kept between
 * calls, so a point holds only for the layout it was read from.
 */
#include "tools/levels/ControlPress.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace nj {
namespace {

/// The button calls `action` when pressed or when clicked.
bool callsAction(const Button& button, std::string_view action, const std::optional<int>& arg) {
    const auto calls = [&](const ActionBinding& b) {
        const int* boundArg = std::get_if<int>(&b.arg);
        // Compares with "Type.Action" without building the string: "GameManager.TruckBoost" must
        // be 11 + 1 + 10 characters long. The length test comes first, as it keeps the index of
        // the dot in range. With `arg` given, a binding whose argument is not an int never
        // matches.
        return action.size() == b.typeName.size() + 1 + b.action.size() && action.starts_with(b.typeName) &&
               action[b.typeName.size()] == '.' && action.ends_with(b.action) &&
               (!arg || (boundArg && *boundArg == *arg));
    };
    return std::any_of(button.onPress.begin(), button.onPress.end(), calls) ||
           std::any_of(button.onClick.begin(), button.onClick.end(), calls);
}

std::optional<Vec2> reachablePoint(Scene& scene, std::span<Button* const> buttons, std::string_view action,
                                   const std::optional<int>& arg) {
    for (Button* button : buttons) {
        if (!callsAction(*button, action, arg)) continue;
        const auto at = UiLayout::locate(button->object(), Input::screenSize());
        if (!at) continue;
        const Vec2 centre = at->rect.min() + Vec2(at->rect.w, at->rect.h) * 0.5f;
        const auto top = UiSystem::hit(scene, centre);
        // The hit may be a child such as a label, so its nearest Selectable upwards is compared. A
        // covered button is passed over, and a later one with the same action may still serve.
        if (top && top->object->getComponentInParent<Selectable>() == button) return centre;
    }
    return std::nullopt;
}

} // namespace

std::vector<Button*> pressableButtons(const Scene& scene) {
    std::vector<Button*> buttons = scene.findComponents<Button>();
    std::erase_if(buttons, [](const Button* b) { return !b->isActiveAndEnabled() || !b->interactable; });
    return buttons;
}

std::optional<Vec2> controlPoint(Scene& scene, std::string_view action) {
    return reachablePoint(scene, pressableButtons(scene), action, {});
}

std::optional<Vec2> controlPoint(Scene& scene, std::string_view action, int arg) {
    return reachablePoint(scene, pressableButtons(scene), action, arg);
}

std::optional<Vec2> controlPoint(Scene& scene, std::span<Button* const> buttons, std::string_view action) {
    return reachablePoint(scene, buttons, action, {});
}

void pressAt(Vec2 pixel, std::optional<double> time) {
    Input::pushPointer({PointerEvent::Kind::Down, pixel, 0, time});
    Input::pushPointer({PointerEvent::Kind::Up, pixel, 0, time});
}

} // namespace nj
