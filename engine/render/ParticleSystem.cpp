/*
 * Moves, retires and emits one system's particles in a step driven by update(); the same emit()
 * serves the burst in play() and the steady stream in simulate(). playing_ gates the stream only,
 * played_ measures it against duration, and owed_ carries the fraction of a particle still due.
 * Enabling puts the system on RenderWorld's list; disabling takes it off and drops its particles.
 * Colour and size are not stored but worked out from age on request.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderWorld.h"

#include <cmath>
#include <numbers>

namespace nj {

// Any other value, a non-string included, is reported through ctx and leaves `out` as it was.
void FieldCodec<ParticleShape>::read(const nlohmann::json& j, ParticleShape& out, FieldContext& ctx) {
    if (j == "soft")
        out = ParticleShape::Soft;
    else if (j == "square")
        out = ParticleShape::Square;
    else
        ctx.fail("expected \"soft\" or \"square\"");
}

void ParticleSystem::describe(TypeInfo<ParticleSystem>& t) {
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.field("duration", &ParticleSystem::duration);
    t.field("emitRate", &ParticleSystem::emitRate).atLeast(0);
    t.field("burst", &ParticleSystem::burst).atLeast(0);
    t.field("maxParticles", &ParticleSystem::maxParticles).range(1, 5000);
    t.field("lifetime", &ParticleSystem::lifetime).above(0);
    t.field("lifetimeRandom", &ParticleSystem::lifetimeRandom).range(0, 1);
    t.field("speed", &ParticleSystem::speed);
    t.field("speedRandom", &ParticleSystem::speedRandom).range(0, 1);
    t.field("direction", &ParticleSystem::direction);
    t.field("spread", &ParticleSystem::spread).range(0, 180);
    t.field("emitRadius", &ParticleSystem::emitRadius);
    t.field("size", &ParticleSystem::size);
    t.field("endSize", &ParticleSystem::endSize);
    t.field("startColor", &ParticleSystem::startColor);
    t.field("endColor", &ParticleSystem::endColor);
    t.field("colors", &ParticleSystem::colors);
    t.field("gravity", &ParticleSystem::gravity);
    t.field("drag", &ParticleSystem::drag).range(0, 20);
    t.field("spin", &ParticleSystem::spin);
    t.field("worldSpace", &ParticleSystem::worldSpace);
    t.field("additive", &ParticleSystem::additive);
    t.field("shape", &ParticleSystem::shape);
    t.field("destroyWhenDone", &ParticleSystem::destroyWhenDone);
    t.action("play", &ParticleSystem::play);
    t.action("stop", &ParticleSystem::stop);
}

// Particles from an earlier play stay alive and count towards the cap, so a restart's burst can
// come out short.
void ParticleSystem::play() {
    playing_ = true;
    played_ = 0;
    owed_ = 0;
    emit(burst);
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::emit(int count) {
    // Clamped here too, since the field is public and code can set it without passing describe()'s
    // limits.
    const int cap = std::clamp(maxParticles, 1, 5000);
    const Transform& t = transform();
    // Local particles start around zero and unturned, because ParticlePass applies the object's
    // matrix when it draws them.
    const Vec3 origin = worldSpace ? t.position() : Vec3(0);
    const Quat turn = worldSpace ? t.rotation() : Quat(1, 0, 0, 0);
    const Vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : Vec3(0, 1, 0);
    // Any vector not parallel to the axis gives the cone's two side directions.
    const Vec3 side = glm::normalize(glm::cross(axis, std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
    const Vec3 side2 = glm::cross(axis, side);
    // Spread 0 gives cosine 1, so all particles follow the axis; 180 gives -1, so cosA spans -1 to
    // 1 and the cone becomes a full sphere.
    const float maxAngle = glm::radians(std::clamp(spread, 0.0f, 180.0f));
    for (int i = 0; i < count && int(particles_.size()) < cap; ++i) {
        Particle p;
        // Uniform over the cone's cap: cos(angle) uniform between cos(maxAngle) and 1.
        const float cosA = 1.0f - Random::value() * (1.0f - std::cos(maxAngle));
        // Rounding can take 1 - cosA * cosA just below zero, where the square root would be NaN.
        const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
        const float around = Random::range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const Vec3 dir = axis * cosA + (side * std::cos(around) + side2 * std::sin(around)) * sinA;
        Vec3 offset(0);
        if (emitRadius > 0)
            offset =
                Vec3(Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f), Random::range(-1.0f, 1.0f)) * emitRadius;
        p.position = origin + turn * offset;
        p.velocity = turn * dir * speed * (1.0f - speedRandom * Random::value());
        // The floor keeps colorOf() and sizeOf() from dividing by zero.
        p.lifetime = std::max(0.01f, lifetime * (1.0f - lifetimeRandom * Random::value()));
        p.rotation = Random::range(0.0f, 2.0f * std::numbers::pi_v<float>);
        p.spin = glm::radians(Random::range(-spin, spin));
        if (!colors.empty()) p.tint = colors[std::size_t(Random::range(0, int(colors.size())))];
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    const Vec3 pull(0, -9.81f * gravity, 0);
    // Held at 0 so strong drag stops a particle instead of reversing it: drag 20 with dt 0.1 would
    // give 1 - 2 = -1.
    const float keep = std::max(0.0f, 1.0f - std::clamp(drag, 0.0f, 20.0f) * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + pull * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // The dead go before the emission below, so their room under the cap is free in the same step.
    // New particles miss the motion loop above and keep age 0 until the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_) {
        played_ += dt;
        owed_ += std::max(0.0f, emitRate) * dt;
        // At 20 per second and dt 0.02 each step owes 0.4: the third reaches 1.2, emits one and
        // carries 0.2 on.
        const int n = int(owed_);
        owed_ -= float(n);
        emit(n);
        if (duration > 0 && played_ >= duration) playing_ = false;
    }
    if (destroyWhenDone && !playing_ && particles_.empty())
        if (Scene* s = scene()) s->destroy(object());
}

Color ParticleSystem::colorOf(const Particle& p) const {
    return glm::mix(startColor, endColor, glm::clamp(p.age / p.lifetime, 0.0f, 1.0f)) * p.tint;
}

float ParticleSystem::sizeOf(const Particle& p) const {
    return glm::mix(size, endSize, glm::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

void ParticleSystem::onEnable() {
    RenderWorld::join(*this, &RenderWorld::particles, this);
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    RenderWorld::leave(*this, &RenderWorld::particles, this);
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::update() { simulate(Time::deltaTime()); }

} // namespace nj
