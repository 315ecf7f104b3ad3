#include "engine/anim/AnimTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/anim/Animator.h"

namespace nj::anim {

void registerTypes() {
    TypeRegistry& registry = TypeRegistry::get();
    registry.add<Animator>("Animator");
}

} // namespace nj::anim
