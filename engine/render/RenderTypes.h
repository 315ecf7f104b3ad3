// The component types of the render module, by the names scene files use, and the meshes of
// mesh colliders (MeshColliderSource.h). Called once at start-up from the one list of every
// module (game/AllTypes.cpp); tests of this module call it themselves.
#pragma once

namespace nj::render {

void registerTypes();

} // namespace nj::render
