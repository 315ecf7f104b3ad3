/*
 * Adds AudioSource to the type registry, under the name that bindings and lookups use.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace nj::audio {

void registerTypes() {
    TypeRegistry& registry = TypeRegistry::get();
    registry.add<AudioSource>("AudioSource");
}

} // namespace nj::audio
