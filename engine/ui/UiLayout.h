// UiLayout: where every UI element is on the window this frame. It walks the active canvases in
// sort order and their active objects depth first, which is the draw order: later siblings and
// children draw over earlier ones, and the last element under a point is the topmost.
#pragma once

#include "engine/ui/Rect.h"

#include <optional>
#include <vector>

namespace nj {

class Scene;
class SceneObject;

struct UiElement {
    SceneObject* object = nullptr;
    Rect rect;                ///< window pixels, every scale applied
    Vec2 pixelsPerUnit{1, 1}; ///< canvas scale times the local scales above and on the element
};

class UiLayout {
public:
    /// Every active element of every active top-level canvas, back to front, into `out`.
    /// `visual` adds what is only drawn, not pressed: a pressed control shrinks on screen, but
    /// its press area keeps its size so a release near its edge still counts.
    static void build(Scene& scene, Vec2 screen, std::vector<UiElement>& out, bool visual = false);
    /// One object's element (its press area), or nothing when it is inactive or not under a canvas.
    static std::optional<UiElement> locate(const SceneObject& object, Vec2 screen);
};

} // namespace nj
