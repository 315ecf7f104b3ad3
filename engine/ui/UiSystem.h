// UiSystem: the UI's part of the frame. In the Input phase it routes this frame's pointer
// events: a press goes to the topmost raycast graphic under the pointer, and from there to the
// nearest button or slider on that graphic's object or above it; a graphic with no control
// above it swallows the press, so a panel shields what lies behind it. Drags and the release go
// to the control the press began on, whatever is under the pointer by then. While a control
// acts on an event, Input::handledTime() is the moment the event happened.
// The Render phase draws every canvas after the 3D scene (UiRenderer).
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLayout.h"

#include <optional>

namespace nj {

class Scene;
class SceneObject;
class Selectable;

class UiSystem {
public:
    /// Adds the UI's frame hooks once per process (a canvas does this when it is created).
    static void install();

    /// Routes this frame's pointer events (the Input hook).
    static void routePointers(Scene& scene);
    /// The topmost raycast graphic's element under a window point, if any.
    static std::optional<UiElement> hit(Scene& scene, Vec2 pixel);
    /// The control a press at a window point goes to: the nearest on or above the topmost
    /// graphic there. nullptr when no graphic is there, or the one there shields what lies
    /// behind it (it has no control above it, or only an inactive or disabled one).
    static Selectable* controlAt(Scene& scene, Vec2 pixel);
    /// Every graphic's quads, back to front, for a window of `screen` pixels.
    static void buildDrawList(Scene& scene, Vec2 screen, UiDrawList& out);
};

} // namespace nj
