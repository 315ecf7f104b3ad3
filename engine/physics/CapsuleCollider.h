// CapsuleCollider: a cylinder with round ends along one of its object's axes, centred on
// `center`. `height` is end to end, caps included; a height below two radii gives a sphere.
#pragma once

#include "engine/physics/Collider.h"

namespace nj {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f; ///< metres
    float height = 2.0f; ///< metres, end to end
    int direction = 1;   ///< axis: 0 x, 1 y, 2 z

    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    static void describe(TypeInfo<CapsuleCollider>& t);
};

} // namespace nj
