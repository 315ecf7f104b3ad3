// OpenGL through libepoxy (WebGL 2 through emscripten's OpenGL ES 3.0 in a browser), plus the one
// flag that says whether a context exists. Every GL call in the renderer sits behind
// GlContext::current(), so headless runs never touch GL.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
/// OpenGL ES spells the depth clear value's call with a float.
inline void glClearDepth(double depth) { glClearDepthf(static_cast<GLfloat>(depth)); }
#else
#include <epoxy/gl.h>
#endif

#include <atomic>
#include <mutex>
#include <vector>

namespace nj {

class GlContext {
public:
    /// A window made its context current on the main thread (set by the window, cleared on close).
    static bool current() { return current_; }
    /// Each new context starts a new generation: GL names made under an older one are stale
    /// (never used, never deleted) and assets upload again.
    static void setCurrent(bool on) {
        current_ = on;
        if (on) ++generation_;
    }
    static unsigned generation() { return generation_; }
    /// True for an OpenGL ES context (shaders then start with "#version 300 es").
    static bool es() { return es_; }
    static void setEs(bool on) { es_ = on; }

    /// GL objects of assets freed on another thread, or after the last draw, are deleted on the
    /// main thread at the start of the next frame.
    /// `made` is the generation the name was made in.
    static void retireBuffer(unsigned name, unsigned made);
    static void retireVertexArray(unsigned name, unsigned made);
    static void retireTexture(unsigned name, unsigned made);
    /// Deletes what was retired. Main thread, context current.
    static void collect();

private:
    // Read from loading threads too (assets freed there), hence atomic.
    static inline std::atomic<bool> current_ = false;
    static inline std::atomic<bool> es_ = false;
    static inline std::atomic<unsigned> generation_ = 0;
};

} // namespace nj
