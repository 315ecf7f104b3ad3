/*
 * Has the scene drawn into an offscreen colour and depth target, then draws that to the window
 * through a smoothing shader. Each frame begin sizes and binds the target, bind returns to it
 * after another framebuffer was used, and finish fills the window. If the shader or target is
 * unusable, the scene goes straight to the window and finish has nothing to copy.
 */
#include "engine/render/EdgeSmoothing.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderSources.h"

namespace nj {

EdgeSmoothing::EdgeSmoothing()
    : shader_(std::make_unique<Shader>("edge smoothing", shaders::fullScreenVertex, shaders::edgeSmoothingFragment)) {
    glGenVertexArrays(1, &vao_);
    glGenFramebuffers(1, &fbo_);
    glGenTextures(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    // Gives the target real storage at once, so valid() has an answer before the first begin.
    resize({1, 1});
}

EdgeSmoothing::~EdgeSmoothing() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteVertexArrays(1, &vao_);
}

bool EdgeSmoothing::valid() const { return shader_->valid() && complete_; }

// Replaces the storage under the same GL names, losing the old contents. It ends with the window's
// framebuffer bound, so begin binds again afterwards.
void EdgeSmoothing::resize(glm::ivec2 pixels) {
    size_ = pixels;
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.x, pixels.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Read texel by texel: the pass blends neighbours itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pixels.x, pixels.y);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool was = complete_;
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Warns only when a working target stops working, not on every failed resize.
    if (was && !complete_) Log::warn("renderer: no ", pixels.x, " x ", pixels.y, " scene texture: edges unsmoothed");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void EdgeSmoothing::begin(glm::ivec2 pixels) {
    // A size of zero, as a minimised window may report, keeps the old target, since an empty
    // attachment would make the framebuffer incomplete.
    if (pixels != size_ && pixels.x > 0 && pixels.y > 0) resize(pixels);
    bind();
}

void EdgeSmoothing::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, valid() ? fbo_ : 0); }

void EdgeSmoothing::finish() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!valid()) return;
    // Every window pixel is written: nothing of the window's last frame needs clearing first.
    glViewport(0, 0, size_.x, size_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    shader_->use();
    shader_->set("uScene", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Depth writes must be on again before the next frame, because glClear leaves the depth buffer
    // alone while they are off.
    glDepthMask(GL_TRUE);
}

} // namespace nj
