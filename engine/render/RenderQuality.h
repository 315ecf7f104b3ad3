// RenderQuality: what one frame of the 3D scene is drawn with. The fixed levels ("high",
// "medium", "low") each have one; under "auto" the ResolutionScaler picks a scale and, once the
// scale is at its floor, the effects of a lower level.
//
// What the lower levels leave out, dearest first for what it shows (software GL at 1280 x 720):
// resolution (most of a frame's cost follows the pixels shaded; below the window's, the scene is
// also scaled up in a pass of its own), the sky's cloud layer, then the shadow map (drawn again
// as the camera goes, and one filtered lookup a lit pixel) and the highlights. "high" draws the
// 3D at the window's resolution with every effect, "medium" the same at three quarters of it;
// "low" draws it at half, without shadows or clouds, lit by the sun's diffuse light and the
// ambient alone. "auto" spends resolution first and keeps every effect down to half the window.
//
// No level lays the solid depth down in a pass of its own first: sorted near to far, the solid
// draws already keep most hidden pixels from being lit, and a software rasteriser or a phone's
// tiled GPU rasterises every triangle of such a pass again (measured on Casel's first level at
// 1280 x 720: 11.4 fragments a window pixel with it, 7.9 without, for the same picture).
#pragma once

#include "engine/core/GraphicsQuality.h"

namespace nj {

/// The effects a frame draws with, richest first.
enum class Effects { Full, Reduced, Least };

struct RenderQuality {
    float scale = 1; ///< 3D pixels per window pixel along each side, 0.5..1
    Effects effects = Effects::Full;

    bool shadows() const { return effects != Effects::Least; }
    bool plainLight() const { return effects == Effects::Least; } ///< no highlight, rim or soft shoulder
    bool clouds() const { return effects == Effects::Full; }
    bool operator==(const RenderQuality&) const = default;
};

/// The look of a fixed level; "auto" starts from "high"'s.
RenderQuality fixedQuality(GraphicsQuality level);

} // namespace nj
