/*
 * Registers Animator in the shared TypeRegistry, keyed by the name given here.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"

namespace nj::anim {

void registerTypes() {
    TypeRegistry& registry = TypeRegistry::get();
    registry.add<Animator>("Animator");
}

} // namespace nj::anim
