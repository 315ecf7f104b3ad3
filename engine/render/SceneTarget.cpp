#include "engine/render/SceneTarget.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderSources.h"

namespace nj {

SceneTarget::SceneTarget()
    : shader_(std::make_unique<Shader>("edge smoothing", shaders::fullScreenVertex, shaders::edgeSmoothingFragment)) {
    glGenVertexArrays(1, &vao_);
    glGenRenderbuffers(1, &depth_);
    begin({1, 1});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

SceneTarget::~SceneTarget() {
    release(scene_);
    release(smoothed_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteVertexArrays(1, &vao_);
}

void SceneTarget::make(ColourTarget& t, glm::ivec2 size, unsigned depth) {
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.colour);
    }
    t.size = size;
    glBindTexture(GL_TEXTURE_2D, t.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The smoothing pass reads texel by texel and blends neighbours itself; the scale-up is a blit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    t.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void SceneTarget::release(ColourTarget& t) {
    if (!t.fbo) return;
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.colour);
    t = {};
}

void SceneTarget::begin(glm::ivec2 pixels) {
    if (pixels != scene_.size && pixels.x > 0 && pixels.y > 0) {
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pixels.x, pixels.y);
        make(scene_, pixels, depth_);
        const bool was = complete_;
        complete_ = scene_.complete;
        if (was && !complete_)
            Log::warn("renderer: no ", pixels.x, " x ", pixels.y,
                      " scene texture: the scene draws straight into the window");
    }
    bind();
}

void SceneTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, complete_ ? scene_.fbo : 0); }

void SceneTarget::smoothInto(glm::ivec2 size) {
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    shader_->use();
    shader_->set("uScene", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.colour);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void SceneTarget::finish(glm::ivec2 window, bool smooth) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete_) return;
    smooth = smooth && shader_->valid();
    // Every window pixel is written: nothing of the window's last frame needs clearing first.
    const bool scaled = scene_.size != window;
    if (!smooth || !scaled) release(smoothed_);
    if (smooth && !scaled) {
        smoothInto(window);
        return;
    }
    unsigned source = scene_.fbo;
    if (smooth) {
        if (smoothed_.size != scene_.size) make(smoothed_, scene_.size, 0);
        if (smoothed_.complete) {
            glBindFramebuffer(GL_FRAMEBUFFER, smoothed_.fbo);
            smoothInto(scene_.size);
            source = smoothed_.fbo;
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, scene_.size.x, scene_.size.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT,
                      scaled ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace nj
