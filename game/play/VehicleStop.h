// VehicleStop: a slowing zone on the track, a trigger volume. The first truck ("Player") that
// enters gets heavy drag and the zone removes itself; anything else passes.
//
//   onTriggerEnter()  after the physics step that brought a collider in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

class VehicleStop : public Component {
public:
    void onTriggerEnter(Collider& other) override;

    static void describe(TypeInfo<VehicleStop>&) {}

private:
    bool used_ = false; ///< a truck of several colliders reports each of them in the same step
};

} // namespace nj
