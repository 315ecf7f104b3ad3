// ParticleSystem: camera-facing quads for boost flames, finish fire and confetti. Simulated in
// update() on game time (frozen while paused); drawn by the renderer after the solid scene.
// All chance comes from the runtime's Random, so a seeded run emits the same particles.
//
// A system plays when its object becomes active (playOnAwake): it emits `burst` particles at
// once, then `emitRate` per second until `duration` has passed (0: until stop()). stop() ends
// the emission; particles already out live on.
//
//   { "type": "ParticleSystem", "fields": { "emitRate": 60, "lifetime": 0.6, "speed": 4,
//     "size": 0.8, "endSize": 0.2, "startColor": "#ffd36bff", "endColor": "#ff3a1000",
//     "gravity": -0.4, "additive": true } }
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace nj {

struct Particle {
    Vec3 position{0, 0, 0}; ///< world space (or local, when not worldSpace)
    Vec3 velocity{0, 0, 0}; ///< metres per second
    float age = 0;          ///< seconds
    float lifetime = 1;     ///< seconds
    float rotation = 0;     ///< radians, on screen
    float spin = 0;         ///< radians per second
    Color tint{1, 1, 1, 1}; ///< picked from `colors`, white when none
};

enum class ParticleShape { Soft, Square };

/// Scene files write the shape as "soft" (a round glow) or "square" (a paper scrap).
template <> struct FieldCodec<ParticleShape> {
    static void read(const nlohmann::json& j, ParticleShape& out, FieldContext& ctx);
    static nlohmann::json write(const ParticleShape& v) { return v == ParticleShape::Square ? "square" : "soft"; }
};

class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    float duration = 0;          ///< seconds of emission per play, 0: until stop()
    float emitRate = 20;         ///< particles per second while playing
    int burst = 0;               ///< particles emitted at once when play starts
    int maxParticles = 500;      ///< alive at once
    float lifetime = 1;          ///< seconds, > 0
    float lifetimeRandom = 0.2f; ///< fraction taken off at random
    float speed = 3;             ///< metres per second
    float speedRandom = 0.3f;    ///< fraction taken off at random
    Vec3 direction{0, 1, 0};     ///< emission axis in the object's local space
    float spread = 20;           ///< cone half-angle around the axis, degrees
    float emitRadius = 0;        ///< particles start within this sphere, metres
    float size = 0.5f;           ///< quad side at birth, metres
    float endSize = 0.5f;        ///< quad side at death, metres
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0}; ///< colour over life runs from startColor to endColor
    std::vector<Color> colors;  ///< each particle multiplies by one of these, at random (confetti)
    float gravity = 0;          ///< times 9.81 m/s² downwards; negative rises (flames)
    float drag = 0;             ///< velocity lost per second, fraction
    float spin = 0;             ///< random spin up to this, degrees per second
    bool worldSpace = true;     ///< particles stay where they were emitted when the object moves
    bool additive = false;      ///< glows (fire) instead of covering (confetti)
    ParticleShape shape = ParticleShape::Soft;
    bool destroyWhenDone = false; ///< destroys its object once emission ended and every particle died

    void play();
    void stop();
    void clear() { particles_.clear(); }
    /// Emits `count` particles now (capped by maxParticles).
    void emit(int count);
    bool isPlaying() const { return playing_; }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Colour and size of a particle at its age.
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    /// Advances by `dt` seconds (update() calls it with the frame's game time).
    void simulate(float dt);

    void onEnable() override;
    void onDisable() override;
    void update() override;

    static void describe(TypeInfo<ParticleSystem>& t);

private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    float played_ = 0; ///< seconds since play()
    float owed_ = 0;   ///< fractional particles carried to the next frame
};

} // namespace nj
