// Pressing the game's controls as a finger does: find the button whose click calls an action,
// check that a press at its centre reaches it (no panel lies over it), and push a pointer press
// and release there into Input for the coming frame. The UI then routes it like any touch.
#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string_view>

namespace nj {

class Scene;

/// The window point at the centre of an active, interactable button bound to `action`
/// ("GameManager.TruckBoost") that a press there would reach; nothing when there is none.
std::optional<Vec2> controlPoint(Scene& scene, std::string_view action);
/// The same for a button that calls `action` with the integer `arg` (one truck's card).
std::optional<Vec2> controlPoint(Scene& scene, std::string_view action, int arg);

/// A press and release at a window point, delivered with the next frame's input.
void pressAt(Vec2 pixel);

} // namespace nj
