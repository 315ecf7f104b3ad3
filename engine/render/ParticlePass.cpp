#include "engine/render/ParticlePass.h"

#include "engine/render/Gl.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderSources.h"

#include <algorithm>
#include <span>

namespace nj {

ParticlePass::ParticlePass()
    : shader_(std::make_unique<Shader>("particles", shaders::particleVertex, shaders::particleFragment)),
      // centre 3, corner 2, colour 4, size, rotation, shape and one spare
      buffer_({{0, 3}, {2, 2}, {3, 4}, {4, 4}}) {}

// Defined here, where Shader is a complete type: the header only declares it, and unique_ptr needs
// the whole type to delete it.
ParticlePass::~ParticlePass() = default;

int ParticlePass::draw(const std::vector<ParticleSystem*>& systems, const Mat4& viewProj, Vec3 cameraPos, Vec3 right,
                       Vec3 up) {
    // Covering systems far to near, then glowing ones (their order does not matter).
    std::vector<ParticleSystem*>& order = order_;
    order.clear();
    for (ParticleSystem* s : systems)
        if (s->particleCount() > 0) order.push_back(s);
    if (order.empty()) return 0;
    const auto drawnBefore = [&](ParticleSystem* a, ParticleSystem* b) {
        if (a->additive != b->additive) return !a->additive;
        return glm::distance(a->transform().position(), cameraPos) >
               glm::distance(b->transform().position(), cameraPos);
    };
    // A stable insertion sort: std::stable_sort takes a buffer from the heap on every call, and
    // a scene has a handful of systems.
    for (auto it = order.begin(); it != order.end(); ++it)
        std::rotate(std::upper_bound(order.begin(), it, *it, drawnBefore), it, it + 1);
    // A square is one quad; a soft disc is the hexagon round the part of it that shows (past 0.9
    // of its radius it is under 4 % opaque), as two quads: a software rasteriser shades every
    // pixel a sprite covers, and the hexagon covers 30 % less than the disc's square.
    static const Vec2 square[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    constexpr float apothem = 0.9f, corner = apothem * 1.1547005f; // 1 / cos 30 degrees
    static const Vec2 hexagon[8] = {{-corner, 0},
                                    {corner, 0},
                                    {-corner / 2, apothem},
                                    {corner / 2, apothem},
                                    {-corner / 2, -apothem},
                                    {corner / 2, -apothem},
                                    {-corner, 0},
                                    {corner, 0}};
    std::size_t total = 0;
    for (auto* s : order) total += s->particleCount();
    vertices_.clear();
    vertices_.reserve(total * 8 * std::size_t(buffer_.floatsPerVertex()));
    quadsOf_.clear();
    for (ParticleSystem* s : order) {
        const Mat4 local = s->worldSpace ? Mat4(1) : s->transform().localToWorld();
        const bool isSquare = s->shape == ParticleShape::Square;
        const std::span<const Vec2> corners = isSquare ? std::span<const Vec2>(square) : std::span<const Vec2>(hexagon);
        const float shape = isSquare ? 1.0f : 0.0f;
        for (const Particle& p : s->particles()) {
            const Vec3 c(local * Vec4(p.position, 1));
            const Color col = glm::clamp(s->colorOf(p), Vec4(0), Vec4(8));
            const float size = s->sizeOf(p);
            for (const Vec2& k : corners)
                vertices_.insert(vertices_.end(),
                                 {c.x, c.y, c.z, k.x, k.y, col.r, col.g, col.b, col.a, size, p.rotation, shape, 0});
        }
        quadsOf_.push_back(s->particleCount() * (corners.size() / 4));
    }
    buffer_.upload(vertices_);

    shader_->use();
    shader_->set("uViewProj", viewProj);
    shader_->set("uCameraRight", right);
    shader_->set("uCameraUp", up);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    std::size_t first = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i]->additive)
            glBlendFunc(GL_ONE, GL_ONE);
        else
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const std::size_t n = quadsOf_[i];
        glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * 6 * sizeof(std::uint32_t)));
        first += n;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return int(total);
}

} // namespace nj
