// SceneTarget: the texture the 3D scene is drawn into, and the pass that puts it into the window.
// The scene is drawn at the quality's resolution (the window's, or less); finish() copies it
// into the window's default framebuffer, smoothing its polygon edges on the way when asked (a
// luminance-edge filter in the manner of FXAA) and scaling it up with bilinear filtering when it
// is smaller than the window. The smoothing stands in for multisampling, whose cost grows with
// every sample on GPUs without tile memory (and four times over in software GL), for about the
// cost of one textured full-screen quad. The interface is drawn after it, straight into the
// window and at its full resolution: its shapes and glyphs are smoothed already.
//
// A smoothed scene smaller than the window is smoothed at its own size into a second texture,
// then scaled up by a filtered blit: the filter works on the texels as drawn. (One pass at the
// window's size with filtered reads did both, but cost more than smoothing the full-size scene.)
//
// Renderer use: begin() before the scene's first pass, bind() to come back after another target
// (the shadow map), finish() after the scene's last pass. Main thread, context current.
#pragma once

#include "engine/core/Math.h"

#include <memory>

namespace nj {

class Shader;

class SceneTarget {
public:
    SceneTarget();
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    /// False when the GPU cannot draw into the texture: the scene then goes straight into the
    /// window, unsmoothed and at its size.
    bool valid() const { return complete_; }
    /// Makes the scene texture `pixels` in size (again when that changed) and draws into it.
    void begin(glm::ivec2 pixels);
    /// Draws into the scene texture again.
    void bind() const;
    /// The scene into the window's framebuffer of `window` pixels, which stays bound; its edges
    /// smoothed when `smooth` and the smoothing shader builds on this GPU.
    void finish(glm::ivec2 window, bool smooth);

private:
    /// A colour texture of `size` and a framebuffer drawing into it (with `depth` when given).
    struct ColourTarget {
        unsigned fbo = 0, colour = 0;
        glm::ivec2 size{0, 0};
        bool complete = false;
    };
    static void make(ColourTarget& t, glm::ivec2 size, unsigned depth);
    static void release(ColourTarget& t);
    /// The smoothing pass from the scene texture into the bound framebuffer of the same size.
    void smoothInto(glm::ivec2 size);

    std::unique_ptr<Shader> shader_, scaleUp_;
    ColourTarget scene_, smoothed_; ///< smoothed_: only while a smoothed scene is scaled up
    unsigned depth_ = 0, vao_ = 0;
    bool complete_ = false;
};

} // namespace nj
