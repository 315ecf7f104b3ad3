// MeshCollider: a shape made of a mesh's triangles, in its object's local space. On a static
// object or a kinematic body the triangles are used as they are; a convex one, or one on a
// moving body (Bullet cannot collide a moving triangle soup), uses the convex hull of the
// vertices instead.
//
// The mesh comes from setMesh(), or, when none was given by the time the collider is enabled,
// from the mesh source: the renderer's mesh filter on the same object, once a module that
// knows both has installed it. Handing a new mesh (a dented one) takes effect at once: the same
// triangles with moved vertices refit the static shape's tree, anything else rebuilds it.
#pragma once

#include "engine/physics/Collider.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace nj {

class MeshCollider : public Collider {
public:
    bool convex = false; ///< use the convex hull even where triangles would do

    /// Replaces the mesh: object-local vertices and three indices per triangle. Indices past
    /// the vertex count drop their triangle.
    void setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> triangles);
    bool hasMesh() const { return !vertices_.empty(); }
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }

    /// Fills a collider's mesh from its object; false when the object has none.
    using MeshSource = std::function<bool(const SceneObject&, std::vector<Vec3>&, std::vector<std::uint32_t>&)>;
    static void setMeshSource(MeshSource source);

    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    void onEnable() override;

    static void describe(TypeInfo<MeshCollider>& t);

protected:
    bool refitShape(btCollisionShape& shape, const Vec3& scale) const override;

private:
    bool usesHull() const;

    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> triangles_;
};

} // namespace nj
