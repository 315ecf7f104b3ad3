#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/RigidBody.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

namespace nj {
namespace {

MeshCollider::MeshSource& meshSource() {
    static MeshCollider::MeshSource source;
    return source;
}

// Bullet's triangle shape only points at its triangles; this keeps them alive with it.
struct TriangleStore {
    std::unique_ptr<btTriangleMesh> triangles;
};
class OwnedTriangleMeshShape : private TriangleStore, public btBvhTriangleMeshShape {
public:
    explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : TriangleStore{std::move(mesh)}, btBvhTriangleMeshShape(TriangleStore::triangles.get(), true) {}
};

} // namespace

void MeshCollider::setMeshSource(MeshSource source) { meshSource() = std::move(source); }

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> triangles) {
    const std::size_t whole = triangles.size() / 3 * 3;
    std::vector<std::uint32_t> kept;
    kept.reserve(whole);
    bool dropped = false;
    for (std::size_t i = 0; i < whole; i += 3) {
        if (triangles[i] >= vertices.size() || triangles[i + 1] >= vertices.size() || triangles[i + 2] >= vertices.size()) {
            dropped = true;
            continue;
        }
        kept.insert(kept.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
    }
    if (dropped) Log::warn("MeshCollider on '", object().name(), "': triangles past the vertex count dropped");
    vertices_ = std::move(vertices);
    triangles_ = std::move(kept);
    shapeChanged();
}

void MeshCollider::onEnable() {
    if (!hasMesh() && meshSource()) {
        std::vector<Vec3> v;
        std::vector<std::uint32_t> t;
        if (meshSource()(object(), v, t)) {
            vertices_ = std::move(v);
            triangles_ = std::move(t);
        }
    }
    Collider::onEnable();
}

bool MeshCollider::usesHull() const {
    const RigidBody* body = attachedRigidBody();
    return convex || (body && !body->isKinematic());
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const Vec3& scale) const {
    if (vertices_.empty() || (!usesHull() && triangles_.empty()))
        return std::make_unique<btCompoundShape>(); // nothing to touch
    if (usesHull()) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vec3& v : vertices_) hull->addPoint(toBt(v * scale), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    mesh->preallocateIndices(static_cast<int>(triangles_.size()));
    for (std::size_t i = 0; i < triangles_.size(); i += 3)
        mesh->addTriangle(toBt(vertices_[triangles_[i]] * scale), toBt(vertices_[triangles_[i + 1]] * scale),
                          toBt(vertices_[triangles_[i + 2]] * scale), false);
    return std::make_unique<OwnedTriangleMeshShape>(std::move(mesh));
}

void MeshCollider::describe(TypeInfo<MeshCollider>& t) {
    describeCollider(t);
    t.field("convex", &MeshCollider::convex);
}

NJ_REGISTER_COMPONENT(MeshCollider);

} // namespace nj
