/*
 * Builds a Bullet sphere from the radius and scale.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace nj {

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    // Radius 0.5 under scale (1, -3, 2) gives 1.5; the 1 mm floor prevents an empty sphere.
    return std::make_unique<btSphereShape>(std::max(radius * std::max({s.x, s.y, s.z}), 1e-3f));
}

void SphereCollider::describe(TypeInfo<SphereCollider>& t) {
    describeCollider(t);
    t.field("radius", &SphereCollider::radius).above(0);
}

} // namespace nj
