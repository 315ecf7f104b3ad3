// Pressing the game's controls as a finger does: find the button whose press or click calls an action,
// check that a press at its centre reaches it (no panel lies over it), and push a pointer press
// and release there into Input for the coming frame. The UI then routes it like any touch.
#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace nj {

class Button;
class Scene;

/// The scene's active, enabled, interactable buttons: gathered once, they serve several look-ups
/// in one frame (a walk of the scene costs far more than a look through its buttons).
std::vector<Button*> pressableButtons(const Scene& scene);

/// The window point at the centre of an active, interactable button bound to `action`
/// ("GameManager.TruckBoost") that a press there would reach; nothing when there is none.
std::optional<Vec2> controlPoint(Scene& scene, std::string_view action);
/// The same among `buttons` (from pressableButtons of this scene, this frame).
std::optional<Vec2> controlPoint(Scene& scene, std::span<Button* const> buttons, std::string_view action);
/// The same for a button that calls `action` with the integer `arg` (one truck's card).
std::optional<Vec2> controlPoint(Scene& scene, std::string_view action, int arg);

/// A press and release at a window point, delivered with the next frame's input; it happened
/// at `time` (s on the real-time clock, within the span up to that frame's start), or at that
/// frame's start.
void pressAt(Vec2 pixel, std::optional<double> time = std::nullopt);

} // namespace nj
