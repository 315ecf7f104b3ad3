/*
 * Builds a Bullet capsule along the chosen axis from the scaled radius and height, and sets the
 * limits for values in scene files.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>

namespace nj {

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    // The field rule checks only loaded values, so code could still set an axis that s[axis]
    // cannot take.
    const int axis = std::clamp(direction, 0, 2);
    // The radius grows with the larger of the two axes across the capsule.
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const float r = std::max(radius * across, 1e-3f);
    // Bullet wants only the straight part between the caps: height 2 and radius 0.5 at scale 1
    // leave 1.
    const float straight = std::max(height * s[axis] - 2 * r, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
    return std::make_unique<btCapsuleShape>(r, straight);
}

void CapsuleCollider::describe(TypeInfo<CapsuleCollider>& t) {
    describeCollider(t);
    t.field("radius", &CapsuleCollider::radius).above(0);
    t.field("height", &CapsuleCollider::height).above(0);
    t.field("direction", &CapsuleCollider::direction).oneOf({0, 1, 2});
}

} // namespace nj
