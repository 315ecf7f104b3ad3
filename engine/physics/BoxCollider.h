// BoxCollider: a box centred on `center`, aligned with its object's axes.
#pragma once

#include "engine/physics/Collider.h"

namespace nj {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1}; ///< full extents along the object's axes, metres

    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    static void describe(TypeInfo<BoxCollider>& t);
};

} // namespace nj
