/*
 * Adds the physics components to the type registry, each under a string equal to its class name.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace nj::physics {

// Nothing here discovers types by itself, so a new physics component needs its own line.
void registerTypes() {
    TypeRegistry& registry = TypeRegistry::get();
    registry.add<RigidBody>("RigidBody");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<MeshCollider>("MeshCollider");
    registry.add<WheelCollider>("WheelCollider");
}

} // namespace nj::physics
