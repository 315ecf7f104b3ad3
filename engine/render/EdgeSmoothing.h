// EdgeSmoothing: the 3D scene is drawn into a texture of the drawable's size, then copied into
// the window through one full-screen pass that blends across the polygon edges it finds (a
// luminance-edge filter in the manner of FXAA). It stands in for multisampling, whose cost grows
// with every sample on GPUs without tile memory (and four times over in software GL), for about
// the cost of one textured full-screen quad. The interface is drawn after it, straight into the
// window: its shapes and glyphs are smoothed already.
//
// Renderer use: begin() before the scene's first pass, bind() to come back after another target
// (the shadow map), finish() after the scene's last pass. Main thread, context current.
#pragma once

#include "engine/core/Math.h"

#include <memory>

namespace nj {

class Shader;

class EdgeSmoothing {
public:
    EdgeSmoothing();
    ~EdgeSmoothing();
    EdgeSmoothing(const EdgeSmoothing&) = delete;
    EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

    /// False when the shader does not build or the GPU cannot draw into the texture: the scene
    /// then goes straight into the window, unsmoothed.
    bool valid() const;
    /// Makes the scene texture `pixels` in size (again when that changed) and draws into it.
    void begin(glm::ivec2 pixels);
    /// Draws into the scene texture again.
    void bind() const;
    /// The smoothed scene into the window's framebuffer, which stays bound.
    void finish();

private:
    void resize(glm::ivec2 pixels);
    std::unique_ptr<Shader> shader_;
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0, vao_ = 0;
    glm::ivec2 size_{0, 0};
    bool complete_ = false;
};

} // namespace nj
