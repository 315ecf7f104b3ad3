// ParticlePass: turns the live particles of every system into camera-facing quads and draws
// them after the solid scene: covering ones first, then glowing ones, without writing depth.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/QuadBuffer.h"

#include <memory>
#include <vector>

namespace nj {

class ParticleSystem;
class Shader;

class ParticlePass {
public:
    ParticlePass();
    ~ParticlePass();
    /// Returns the number of particles drawn.
    int draw(const std::vector<ParticleSystem*>& systems, const Mat4& viewProj, Vec3 cameraPos, Vec3 right, Vec3 up);

private:
    std::unique_ptr<Shader> shader_;
    QuadBuffer buffer_;
    std::vector<float> vertices_;
    std::vector<ParticleSystem*> order_; ///< kept between frames: drawing allocates nothing once warm
    std::vector<std::size_t> quadsOf_;   ///< quads of each system in `order_`, this frame
};

} // namespace nj
