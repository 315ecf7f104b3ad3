/*
 * Turns 2D quads into vertices on the CPU and draws them in submission order, so later quads cover
 * earlier ones. beginFrame() resets the state, quad() appends four vertices and extends or opens a
 * batch, and flush() uploads everything once and issues one draw per batch. A batch ends when the
 * texture changes or the clip stack is touched, and it carries its own copy of the clip. flush()
 * empties the vertices and batches but leaves the quad count readable until the next beginFrame().
 */
#include "engine/render/Overlay2D.h"

#include "engine/core/Input.h"
#include "engine/render/Gl.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nj {
namespace {

/// The part of `r` inside `clip`; empty (zero size) where they do not meet.
Rect2D within(const Rect2D& clip, const Rect2D& r) {
    const float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
    const float x1 = std::min(clip.x + clip.width, r.x + r.width), y1 = std::min(clip.y + clip.height, r.y + r.height);
    // Rectangles that do not meet give a negative difference, clamped to zero. A clip spanning x 0
    // to 100 and a rectangle from 80 to 130 leave a width of 20.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace

Overlay2D::Overlay2D()
    : shader_(std::make_unique<Shader>("overlay", shaders::overlayVertex, shaders::overlayFragment)),
      flat_(
          std::make_unique<Shader>("overlay flat", shaders::overlayVertex, shaders::overlayFragment, "#define FLAT\n")),
      // position 2, uv 2, colour 4, local position 2 and half size 2, corner radius 1
      buffer_({{0, 2}, {2, 2}, {3, 4}, {4, 4}, {5, 1}}) {}

Overlay2D::~Overlay2D() = default;

void Overlay2D::beginFrame(glm::ivec2 pixels) {
    vertices_.clear();
    batches_.clear();
    clips_.clear();
    clipChanged_ = false;
    pixels_ = pixels;
    quads_ = 0;
}

void Overlay2D::quad(const Quad2D& q) {
    // Rejected before the batch check, so an invisible quad opens no batch and a pending clip
    // change waits for the next visible one.
    if (q.size.x <= 0 || q.size.y <= 0 || q.color.a <= 0) return;
    if (batches_.empty() || batches_.back().texture != q.texture || clipChanged_) {
        // Counts the quads already stored: at 13 floats per vertex a quad takes 52, so 104 floats
        // mean this batch starts at quad 2.
        const std::size_t first = vertices_.size() / (4 * std::size_t(buffer_.floatsPerVertex()));
        batches_.push_back({q.texture, !clips_.empty(), clips_.empty() ? Rect2D{} : clips_.back(), first, 0});
        clipChanged_ = false;
    }
    const Vec2 half = q.size * 0.5f;
    // The pivot is a fraction of the size measured from q.position: (0.5, 0.5) turns the quad
    // about its centre.
    const Vec2 pivot = q.position + q.size * q.pivot;
    const float a = glm::radians(q.rotation), c = std::cos(a), s = std::sin(a);
    // A radius cannot exceed half the shorter side: a 40 x 20 quad allows at most 10.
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
        // The corner's offset goes in unrotated beside the rotated position, so it stays in the
        // quad's own axes, like the half size and radius.
        vertices_.insert(vertices_.end(), {p.x, p.y, u[i], v[i], q.color.r, q.color.g, q.color.b, q.color.a, local.x,
                                           local.y, half.x, half.y, radius});
    }
    ++batches_.back().quads;
    ++quads_;
}

void Overlay2D::pushClip(const Rect2D& r) {
    // A nested clip can only shrink the one around it, so the top of the stack is already the
    // intersection of them all.
    clips_.push_back(clips_.empty() ? r : within(clips_.back(), r));
    clipChanged_ = true;
}

void Overlay2D::popClip() {
    // An extra pop on an empty stack does nothing but start a new batch.
    if (!clips_.empty()) clips_.pop_back();
    clipChanged_ = true;
}

Overlay2D::PixelRect Overlay2D::toPixels(const Rect2D& r) const {
    // Clips are in window pixels; the drawable may differ in size, and GL counts rows from the bottom.
    const Vec2 screen = Input::screenSize();
    const Vec2 k(screen.x > 0 ? float(pixels_.x) / screen.x : 1, screen.y > 0 ? float(pixels_.y) / screen.y : 1);
    // GL wants the lower edge, hence y + height is subtracted. In an 800 x 600 window on a 1600 x
    // 1200 drawable, y 100 and height 50 give 1200 - 150 * 2 = 900 and a height of 100.
    return {int(std::floor(r.x * k.x)), int(std::floor(float(pixels_.y) - (r.y + r.height) * k.y)),
            int(std::ceil(r.width * k.x)), int(std::ceil(r.height * k.y))};
}

void Overlay2D::flush() {
    if (vertices_.empty()) return;
    buffer_.upload(vertices_);
    // Window pixels are mapped onto the drawable, whatever its size.
    const Vec2 screen = Input::screenSize();
    glViewport(0, 0, pixels_.x, pixels_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage accumulates: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Batch& b : batches_) {
        if (b.clipped) {
            const PixelRect p = toPixels(b.clip);
            glEnable(GL_SCISSOR_TEST);
            glScissor(p.x, p.y, p.width, p.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Flat colour quads go through a program that reads no texture.
        Shader& shader = b.texture ? *shader_ : *flat_;
        shader.use();
        // Falls back to the drawable's size while the window reports no size, as toPixels() falls
        // back to a scale of 1.
        shader.set("uScreen", screen.x > 0 && screen.y > 0 ? screen : Vec2(pixels_));
        if (b.texture) {
            shader.set("uTexture", 0);
            shader.set("uCoverage", b.texture->format() == Texture::Format::Alpha ? 1 : 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, b.texture->glTexture());
        }
        // Each quad has six 32-bit indices, so a batch starting at quad 2 begins 2 * 6 * 4 = 48
        // bytes into the index buffer.
        glDrawElements(GL_TRIANGLES, GLsizei(b.quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(b.firstQuad * 6 * sizeof(std::uint32_t)));
    }
    // The last batch may have left its scissor on, which would also cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    vertices_.clear();
    batches_.clear();
}

} // namespace nj
