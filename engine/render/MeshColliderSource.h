// Mesh colliders that were given no mesh in code take the one their object draws. The physics
// module cannot see the renderer's mesh filter, so the render module, which links both, joins
// them; render::registerTypes() does it at start-up.
#pragma once

namespace nj {

void connectMeshColliders();

} // namespace nj
