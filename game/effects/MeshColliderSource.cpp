// Mesh colliders that were given no mesh in code take the one their object draws. The physics
// module cannot see the renderer's mesh filter, so the game, which links both, joins them.
#include "engine/core/SceneObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"

namespace nj {
namespace {

[[maybe_unused]] const bool installed = [] {
    MeshCollider::setMeshSource([](const SceneObject& o, std::vector<Vec3>& vertices, std::vector<std::uint32_t>& triangles) {
        const MeshFilter* filter = o.getComponent<MeshFilter>();
        const MeshPtr& mesh = filter ? filter->drawnMesh() : nullptr;
        if (!mesh) return false;
        vertices = mesh->positionData();
        triangles = mesh->triangles();
        return true;
    });
    return true;
}();

} // namespace
} // namespace nj
