// The component types of the render module, by the names scene files use; also gives mesh
// colliders the meshes their objects draw (MeshColliderSource.h) and makes the window the app's
// display (Window.h). The program calls this once at start-up, in its one list of every module
// (docs/ARCHITECTURE.md); this module's tests call it from their fixtures.
#pragma once

namespace nj::render {

void registerTypes();

} // namespace nj::render
