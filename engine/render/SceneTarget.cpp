/*
 * Keeps at most one offscreen framebuffer, with a colour texture and a depth renderbuffer, for
 * scenes drawn at a size other than the window's. Each begin() decides the frame's target and
 * records it in intoWindow_, which bind() and finish() then follow. When the framebuffer is
 * incomplete, all three fall back to framebuffer 0.
 */
#include "engine/render/SceneTarget.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace nj {

SceneTarget::SceneTarget() {
    // A texture the GPU cannot draw into is found out once, at start.
    begin({1, 1}, {2, 2});
    // Frees the trial texture only: complete_ keeps the answer for valid().
    release();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

SceneTarget::~SceneTarget() { release(); }

void SceneTarget::release() {
    // fbo_ stands for all three names, which are made and deleted together.
    if (!fbo_) return;
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    fbo_ = colour_ = depth_ = 0;
    // Makes the next begin() allocate again, even for the size just freed.
    size_ = {0, 0};
}

void SceneTarget::begin(glm::ivec2 pixels, glm::ivec2 window) {
    intoWindow_ = pixels == window;
    if (intoWindow_) {
        release(); // its memory is better spent elsewhere while the scene needs no texture
    } else if (pixels != size_ && pixels.x > 0 && pixels.y > 0) {
        if (!fbo_) {
            glGenFramebuffers(1, &fbo_);
            glGenTextures(1, &colour_);
            glGenRenderbuffers(1, &depth_);
        }
        // Recorded even if the framebuffer proves incomplete, so the same size is not tried again
        // each frame.
        size_ = pixels;
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_.x, size_.y);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const bool was = complete_;
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (was && !complete_)
            Log::warn("renderer: no ", pixels.x, " x ", pixels.y,
                      " scene texture: the scene draws straight into the window");
    }
    bind();
}

void SceneTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, !intoWindow_ && complete_ ? fbo_ : 0); }

void SceneTarget::finish(glm::ivec2 window) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (intoWindow_ || !complete_) return;
    // Every window pixel is written: nothing of the window's last frame needs clearing first.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretches the scene over the whole window, such as 960 x 540 onto 1920 x 1080. Colour only:
    // GL rejects a linear blit that includes depth.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace nj
