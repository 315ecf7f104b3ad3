// RenderQuality: what one frame of the 3D scene is drawn with. The fixed levels ("high",
// "medium", "low") each have one; under "auto" the ResolutionScaler picks a scale and, once the
// scale is at its floor, the effects of a lower level.
//
// What the lower levels leave out, dearest first for what it shows (software GL at 1280 x 720):
// resolution (about 90 % of a frame's cost follows the pixels shaded), the shadow map's four
// filtered lookups a lit pixel, the edge smoothing pass (dearer on a scaled scene: a pass and a
// copy more), the sky's cloud layer and the depth-first pass (which pays for itself only when
// many pixels are shaded). "medium" draws the 3D at three quarters of the window, looks the
// shadow map up once a pixel (its hardware 2x2 comparison still softens the edge) and lets the
// filtered scale-up soften the edges instead of the smoothing pass; "low" draws it at half,
// without shadows, clouds or the depth-first pass, lit by the sun's diffuse light and the
// ambient alone.
#pragma once

#include "engine/core/GraphicsQuality.h"

namespace nj {

/// The effects a frame draws with, richest first.
enum class Effects { Full, Reduced, Least };

struct RenderQuality {
    float scale = 1; ///< 3D pixels per window pixel along each side, 0.5..1
    Effects effects = Effects::Full;

    bool shadows() const { return effects != Effects::Least; }
    bool softShadows() const { return effects == Effects::Full; } ///< four filtered lookups, not one
    bool edgeSmoothing() const { return effects == Effects::Full; }
    bool depthFirst() const { return effects != Effects::Least; } ///< solid depth laid down before shading
    bool plainLight() const { return effects == Effects::Least; } ///< no highlight, rim or soft shoulder
    bool clouds() const { return effects != Effects::Least; }
    bool operator==(const RenderQuality&) const = default;
};

/// The look of a fixed level; "auto" starts from "high"'s.
RenderQuality fixedQuality(GraphicsQuality level);

} // namespace nj
