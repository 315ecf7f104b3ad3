// CarDamage: dents a vehicle's mesh parts where it is hit. Sits on the vehicle's root (the
// object with the rigid body). When the physics step reports a collision it rates the hit from
// the relative velocity and the first contact, and pushes every vertex of every part that lies
// within `demolitionRange` of the contact, most near the contact and fading to nothing at the
// range. Each part's own mesh instance is changed, never the shared asset.
//
// Callbacks: start() picks the parts; onCollisionEnter() rates the hit and calls OnMeshForce.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshFilter.h"

#include <vector>

namespace nj {

class CarDamage : public Component {
public:
    float maxMoveDelta = 1.0f;                 ///< metres a vertex moves at most in one hit
    float maxCollisionStrength = 50.0f;        ///< strength of a full-force hit, m/s
    float verticalDamping = 0.1f;              ///< factor on the vertical relative velocity
    float demolitionRange = 0.5f;              ///< metres around the impact inside which vertices move
    float impactDirManipulator = 0.0f;         ///< 0 push away from the impact .. 1 push towards the root's centre line
    std::vector<Weak<MeshFilter>> dentedParts; ///< parts to dent; empty: all parts found at start
    std::vector<Weak<MeshFilter>> meshfilters; ///< parts in use
    float demolitionRangeSquared = 0;          ///< demolitionRange squared, fixed at start

    void start() override;
    void onCollisionEnter(const Collision& collision) override;

    /// Pushes the vertices near `originPos` (world) by a hit of `force` 0..1.
    void OnMeshForce(Vec3 originPos, float force);
    /// The same with the position in x, y, z and the force in w.
    void OnMeshForce(Vec4 originPosAndForce);
    /// How hard a collision hit, 0..1 (0 without contacts).
    float rateHit(const Collision& collision) const;

    static void describe(TypeInfo<CarDamage>& t);
};

/// Direction from `from` turned towards `to` by `t` of the angle between them, with the length
/// going linearly from one to the other (both zero gives zero).
Vec3 slerpVector(const Vec3& from, const Vec3& to, float t);

} // namespace nj
