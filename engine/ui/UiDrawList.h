// What the UI asks the renderer to draw this frame, back to front, in window pixels (y down).
// Building it needs no GL, so layout and text can be checked headless; UiRenderer hands it to
// the 2D drawing of the render module.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

#include <memory>
#include <vector>

namespace nj {

struct RgbaImage;

struct UiQuad {
    enum class Kind { Shape, Sprite, Glyph } kind = Kind::Shape;
    Rect rect;                        ///< window pixels
    Color color{1, 1, 1, 1};          ///< straight alpha; multiplies sprites and glyph coverage
    float radius = 0;                 ///< corner radius in pixels (Shape)
    const RgbaImage* image = nullptr; ///< Sprite: the picture
    Rect texels{0, 0, 0, 0};          ///< Glyph: where the glyph sits in the glyph atlas
    /// Sprite: keeps a picture made at run time alive (library sprites live for the program).
    std::shared_ptr<const RgbaImage> owner;
    float rotation = 0;     ///< degrees clockwise on screen, about the pivot (a meter's needle)
    Vec2 pivot{0.5f, 0.5f}; ///< rotation centre as a fraction of rect (0,0 top left)
};

using UiDrawList = std::vector<UiQuad>;

} // namespace nj
