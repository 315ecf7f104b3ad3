// SphereCollider: a ball centred on `center`; under a non-uniform scale the largest axis wins.
#pragma once

#include "engine/physics/Collider.h"

namespace nj {

class SphereCollider : public Collider {
public:
    float radius = 0.5f; ///< metres

    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    static void describe(TypeInfo<SphereCollider>& t);
};

} // namespace nj
