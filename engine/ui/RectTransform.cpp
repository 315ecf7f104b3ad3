/*
 * Turns anchors, pivot, size and the object's local position into a rectangle inside the parent's,
 * with nothing cached between calls.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace nj {

Rect RectTransform::layout(const Rect& parent) const {
    const Vec3 offset = object().transform().localPosition();
    const float x0 = parent.x + anchorMin.x * parent.w, x1 = parent.x + anchorMax.x * parent.w;
    const float y0 = parent.y + anchorMin.y * parent.h, y1 = parent.y + anchorMax.y * parent.h;
    // With a parent 400 wide, anchors 0 and 1 and size.x -20, w is 380; a size.x below -400 gives
    // 0, never a negative width.
    const float w = std::max(0.0f, x1 - x0 + size.x), h = std::max(0.0f, y1 - y0 + size.y);
    const float px = x0 + (x1 - x0) * pivot.x + offset.x, py = y0 + (y1 - y0) * pivot.y + offset.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

void RectTransform::describe(TypeInfo<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("size", &RectTransform::size);
}

} // namespace nj
