#include "engine/render/Overlay2D.h"

#include "engine/core/Input.h"
#include "engine/render/Gl.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace nj {

Overlay2D::Overlay2D()
    : shader_(std::make_unique<Shader>("overlay", shaders::overlayVertex, shaders::overlayFragment)),
      flat_(
          std::make_unique<Shader>("overlay flat", shaders::overlayVertex, shaders::overlayFragment, "#define FLAT\n")),
      // position 2, uv 2, colour 4, local position 2 and half size 2, corner radius 1
      buffer_({{0, 2}, {2, 2}, {3, 4}, {4, 4}, {5, 1}}) {}

Overlay2D::~Overlay2D() = default;

void Overlay2D::beginFrame(glm::ivec2 pixels) {
    vertices_.clear();
    clips_.clear();
    texture_ = nullptr;
    pixels_ = pixels;
    quads_ = 0;
}

void Overlay2D::quad(const Quad2D& q) {
    if (q.size.x <= 0 || q.size.y <= 0 || q.color.a <= 0) return;
    if (!vertices_.empty() && q.texture != texture_) flush();
    texture_ = q.texture;
    const Vec2 half = q.size * 0.5f;
    const Vec2 pivot = q.position + q.size * q.pivot;
    const float a = glm::radians(q.rotation), c = std::cos(a), s = std::sin(a);
    const float radius = std::clamp(q.cornerRadius, 0.0f, std::min(half.x, half.y));
    // Corners relative to the centre, then turned about the pivot (y down: positive angles turn clockwise).
    const Vec2 centre = q.position + half;
    static const Vec2 corner[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    const float u[4] = {q.uv.x, q.uv.z, q.uv.x, q.uv.z};
    const float v[4] = {q.uv.y, q.uv.y, q.uv.w, q.uv.w};
    for (int i = 0; i < 4; ++i) {
        const Vec2 local = corner[i] * half;
        const Vec2 fromPivot = centre + local - pivot;
        const Vec2 p = pivot + Vec2(c * fromPivot.x - s * fromPivot.y, s * fromPivot.x + c * fromPivot.y);
        vertices_.insert(vertices_.end(), {p.x, p.y, u[i], v[i], q.color.r, q.color.g, q.color.b, q.color.a, local.x,
                                           local.y, half.x, half.y, radius});
    }
    ++quads_;
}

void Overlay2D::pushClip(const Rect2D& r) {
    flush();
    Rect2D next = r;
    if (!clips_.empty()) {
        const Rect2D& o = clips_.back();
        const float x0 = std::max(o.x, r.x), y0 = std::max(o.y, r.y);
        const float x1 = std::min(o.x + o.width, r.x + r.width), y1 = std::min(o.y + o.height, r.y + r.height);
        next = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(next);
}

void Overlay2D::popClip() {
    flush();
    if (!clips_.empty()) clips_.pop_back();
}

void Overlay2D::applyClip() {
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Clips are in window pixels; the drawable may differ in size, and GL counts rows from the bottom.
    const Vec2 screen = Input::screenSize();
    const Vec2 k(screen.x > 0 ? float(pixels_.x) / screen.x : 1, screen.y > 0 ? float(pixels_.y) / screen.y : 1);
    const Rect2D& r = clips_.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(int(std::floor(r.x * k.x)), int(std::floor(float(pixels_.y) - (r.y + r.height) * k.y)),
              int(std::ceil(r.width * k.x)), int(std::ceil(r.height * k.y)));
}

void Overlay2D::flush() {
    if (vertices_.empty()) return;
    const std::size_t quads = vertices_.size() / (4 * std::size_t(buffer_.floatsPerVertex()));
    buffer_.upload(vertices_);
    // Window pixels are mapped onto the drawable, whatever its size.
    const Vec2 screen = Input::screenSize();
    glViewport(0, 0, pixels_.x, pixels_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    applyClip();
    // Flat colour quads go through a program that reads no texture.
    Shader& shader = texture_ ? *shader_ : *flat_;
    shader.use();
    shader.set("uScreen", screen.x > 0 && screen.y > 0 ? screen : Vec2(pixels_));
    if (texture_) {
        shader.set("uTexture", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_->glTexture());
    }
    glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    vertices_.clear();
}

} // namespace nj
