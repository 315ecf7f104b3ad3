// What onCollisionEnter receives: the first fixed step in which two colliders touch. Reports
// are gathered during the physics step and handed out after it, to the components of the
// object that owns the touching collider and of the object that carries its rigid body.
// Everything here is valid for the duration of the callback only; keep a Weak<> to hold on.
#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace nj {

class Collider;
class RigidBody;
class SceneObject;

struct ContactPoint {
    Vec3 point{0, 0, 0};  ///< world position, metres
    Vec3 normal{0, 1, 0}; ///< unit, from the other collider towards the receiving object
    float separation = 0; ///< metres, negative while the two overlap
};

struct Collision {
    Collider* collider = nullptr;     ///< the other collider
    SceneObject* object = nullptr;    ///< the other collider's object
    RigidBody* rigidBody = nullptr;   ///< the other side's body, nullptr for a static collider
    Collider* thisCollider = nullptr; ///< the receiving side's collider
    /// The receiving side's velocity minus the other side's, just before the step, m/s.
    Vec3 relativeVelocity{0, 0, 0};
    /// Total impulse the step applied to part the two, as it pushes the receiving side, N s.
    Vec3 impulse{0, 0, 0};
    std::vector<ContactPoint> contacts; ///< at least one, deepest first
};

} // namespace nj
