// SceneTarget: where the 3D scene is drawn, and how it reaches the window. At the window's own
// resolution the scene is drawn straight into the window's framebuffer (which has a depth buffer
// for it): no copy and no full-screen pass. At a lower resolution (the lower levels, "auto" under
// load) it is drawn into a texture of that size, which finish() scales up into the window with a
// filtered blit. The interface is drawn after it, straight into the window and at its full
// resolution: its shapes and glyphs are smoothed already.
//
// No pass smooths the scene's polygon edges. A full-screen filter costs a software rasteriser as
// much as shading the whole sky again, multisampling costs it every sample, and at a phone's
// density (2400 x 1080 on a hand-held screen) a stair step is about a twentieth of a millimetre.
//
// Renderer use: begin() before the scene's first pass, bind() to come back after another target
// (the shadow map), finish() after the scene's last pass. Main thread, context current.
#pragma once

#include "engine/core/Math.h"

namespace nj {

class SceneTarget {
public:
    SceneTarget();
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    /// False when the GPU cannot draw into a texture: the scene then goes straight into the
    /// window at its size.
    bool valid() const { return complete_; }
    /// Draws a scene of `pixels` for a window of `window`: into the window itself when they are
    /// the same, else into the scene texture (made again when its size changed).
    void begin(glm::ivec2 pixels, glm::ivec2 window);
    /// Draws into the scene's target again.
    void bind() const;
    /// The scene into the window's framebuffer of `window` pixels, which stays bound.
    void finish(glm::ivec2 window);

private:
    void release();

    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
    glm::ivec2 size_{0, 0};
    bool complete_ = false;
    bool intoWindow_ = false; ///< this frame's scene is drawn straight into the window
};

} // namespace nj
