/*
 * Installs a callback that copies the positions and indices of the mesh an object currently draws;
 * without a filter or a mesh it returns false and leaves both output arrays untouched.
 */
#include "engine/render/MeshColliderSource.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"

namespace nj {

void connectMeshColliders() {
    MeshCollider::setMeshSource(
        [](const SceneObject& o, std::vector<Vec3>& vertices, std::vector<std::uint32_t>& triangles) {
            const MeshFilter* filter = o.getComponent<MeshFilter>();
            const MeshPtr& mesh = filter ? filter->drawnMesh() : nullptr;
            if (!mesh) return false;
            vertices = mesh->positionData();
            triangles = mesh->triangles();
            return true;
        });
}

} // namespace nj
