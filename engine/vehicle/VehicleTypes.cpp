/*
 * Enters the truck drive component in the shared type registry, so that scenes can name it.
 */
#include "engine/vehicle/VehicleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/vehicle/VehicleController.h"

namespace nj::vehicle {

void registerTypes() {
    TypeRegistry& registry = TypeRegistry::get();
    registry.add<VehicleController>("VehicleController");
}

} // namespace nj::vehicle
