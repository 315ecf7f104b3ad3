// Draw2D: flat drawing on top of the 3D frame, for the interface. Coordinates are window pixels
// with the origin at the top left and y down, the same as Input's pointer positions.
//
// When to call: only from a Render-phase frame hook ordered after the 3D scene, e.g.
//     FrameHooks::add(FramePhase::Render, drawCanvas, Draw2D::overlayOrder);
// The frame's quads are gathered from Draw2D::sceneOrder on; at Draw2D::flushOrder, after every
// overlay hook, the 3D scene is drawn and then the quads over it, in batches split where the
// texture or clip changes.
// Without a window (headless runs) available() is false and every call returns at once.
//
//   Quad2D q;
//   q.position = {20, 20}; q.size = {300, 80};
//   q.color = {0.1f, 0.6f, 0.2f, 1}; q.cornerRadius = 16;          // a rounded green button
//   Draw2D::quad(q);
//   q.texture = atlas.get(); q.uv = glyphUv; q.cornerRadius = 0;   // a glyph of an alpha atlas
//   Draw2D::pushClip({x, y, w, h});   // scroll views; nested clips intersect
//   ...
//   Draw2D::popClip();
#pragma once

#include "engine/core/Math.h"

namespace nj {

class Texture;

/// One rectangle of the interface.
struct Quad2D {
    Vec2 position{0, 0};              ///< top-left corner before rotation, window pixels
    Vec2 size{0, 0};                  ///< width and height, window pixels, >= 0
    Color color{1, 1, 1, 1};          ///< multiplies the texture; alpha 0..1
    const Texture* texture = nullptr; ///< nullptr: flat colour. Alpha textures tint with color.
    Vec4 uv{0, 0, 1, 1};              ///< u0, v0 (top left), u1, v1 (bottom right) in the texture, 0..1
    float cornerRadius = 0;           ///< rounded corners, window pixels, 0..min(size)/2
    float rotation = 0;               ///< degrees clockwise on screen, about the pivot
    Vec2 pivot{0.5f, 0.5f};           ///< rotation centre as a fraction of size (0,0 top left)
};

/// A clip rectangle in window pixels.
struct Rect2D {
    float x = 0, y = 0, width = 0, height = 0;
};

class Draw2D {
public:
    static constexpr int sceneOrder = 0;     ///< Render-phase order where the frame's quads start
    static constexpr int overlayOrder = 100; ///< order for interface hooks
    static constexpr int flushOrder = 10000; ///< the 3D scene, then the quads

    /// A window with a GL context exists and the frame is being drawn.
    static bool available();
    /// The window's size in pixels (Input::screenSize() as well).
    static Vec2 screenSize();

    static void quad(const Quad2D& quad);
    /// Restricts later quads to `rect` intersected with the current clip.
    static void pushClip(const Rect2D& rect);
    static void popClip();

    /// Quads sent in the current frame so far (benchmarks, tests).
    static int quadsThisFrame();
};

} // namespace nj
