/*
 * Builds a Bullet box from the scaled size, which a scene file must give above 0.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace nj {

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const Vec3& scale) const {
    // Bullet takes half extents: size 2 at scale -3 gives 3. The floor keeps a zero scale from
    // making a box with no thickness.
    const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(1e-3f));
    return std::make_unique<btBoxShape>(toBt(half));
}

void BoxCollider::describe(TypeInfo<BoxCollider>& t) {
    describeCollider(t);
    t.field("size", &BoxCollider::size).above(0);
}

} // namespace nj
