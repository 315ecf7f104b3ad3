// An axis-aligned rectangle of the UI: canvas units or window pixels, origin top left, y down.
#pragma once

#include "engine/core/Math.h"

namespace nj {

struct Rect {
    float x = 0, y = 0; ///< top-left corner
    float w = 0, h = 0; ///< >= 0

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + w, y + h}; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Rect scaled(float s) const { return {x * s, y * s, w * s, h * s}; }
    bool operator==(const Rect&) const = default;
};

} // namespace nj
