/*
 * Computes the uniform fit of the canvas to the window and registers the canvas fields.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace nj {

float Canvas::scaleFor(Vec2 screen) const {
    // A scale of 1 here also keeps rectFor from dividing by zero.
    if (referenceSize.x <= 0 || referenceSize.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // The smaller ratio wins: 2400×1080 gives min(1.25, 1) = 1 and a rectangle of 2400×1080 units.
    return std::min(screen.x / referenceSize.x, screen.y / referenceSize.y);
}

Rect Canvas::rectFor(Vec2 screen) const {
    const float s = scaleFor(screen);
    return {0, 0, screen.x / s, screen.y / s};
}

void Canvas::awake() { UiSystem::install(); }

void Canvas::describe(TypeInfo<Canvas>& t) {
    t.field("referenceSize", &Canvas::referenceSize).above(0);
    t.field("sortOrder", &Canvas::sortOrder);
}

} // namespace nj
