// WheelCollideScript: on an object the player truck may touch. When anything collides with it
// (onCollisionEnter), the player truck's wheel sphere colliders (its direct child
// "WheelSphereColliders") are switched on if the toucher is the player truck, off otherwise.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

class WheelCollideScript : public Component {
public:
    void onCollisionEnter(const Collision& collision) override;
    static void describe(TypeInfo<WheelCollideScript>&) {}
};

} // namespace nj
