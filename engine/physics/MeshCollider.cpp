#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/RigidBody.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace nj {
namespace {

MeshCollider::MeshSource& meshSource() {
    static MeshCollider::MeshSource source;
    return source;
}

// Bullet's triangle shape only points at its triangles; this keeps them alive with it, and lets
// a dented copy of the same triangles move the vertices and refit the tree instead of building
// a new one (a tenth of the cost for a prop of a few thousand vertices).
struct TriangleStore {
    std::vector<btScalar> positions; ///< x, y, z per vertex, scaled
    std::vector<int> indices;
    btTriangleIndexVertexArray array;

    TriangleStore(std::vector<btScalar> p, std::vector<int> i) : positions(std::move(p)), indices(std::move(i)) {
        btIndexedMesh m;
        m.m_numTriangles = static_cast<int>(indices.size() / 3);
        m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        m.m_triangleIndexStride = 3 * sizeof(int);
        m.m_numVertices = static_cast<int>(positions.size() / 3);
        m.m_vertexBase = reinterpret_cast<const unsigned char*>(positions.data());
        m.m_vertexStride = 3 * sizeof(btScalar);
        m.m_indexType = PHY_INTEGER;
        m.m_vertexType = PHY_FLOAT;
        array.addIndexedMesh(m, PHY_INTEGER);
    }
};

class OwnedTriangleMeshShape : private TriangleStore, public btBvhTriangleMeshShape {
public:
    OwnedTriangleMeshShape(std::vector<btScalar> p, std::vector<int> i)
        : TriangleStore(std::move(p), std::move(i)), btBvhTriangleMeshShape(&array, true),
          treeLo_(toVec3(getLocalAabbMin())), treeHi_(toVec3(getLocalAabbMax())) {}

    /// Moves the vertices of the same triangles; false when the count differs.
    bool refit(const std::vector<Vec3>& vertices, const Vec3& scale) {
        if (vertices.size() * 3 != positions.size()) return false;
        Vec3 lo(1e30f), hi(-1e30f), movedLo(1e30f), movedHi(-1e30f);
        for (std::size_t k = 0; k < vertices.size(); ++k) {
            const Vec3 v = vertices[k] * scale;
            btScalar* at = &positions[3 * k];
            const Vec3 was(at[0], at[1], at[2]);
            if (v != was) { // both places: the tree's boxes still hold the old one
                movedLo = glm::min(movedLo, glm::min(v, was));
                movedHi = glm::max(movedHi, glm::max(v, was));
                at[0] = v.x;
                at[1] = v.y;
                at[2] = v.z;
            }
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        if (movedLo.x > movedHi.x) return true; // nothing moved
        // Dents stay inside the box the tree was quantised for: only the dented nodes need
        // their boxes again. A mesh that grew needs the whole tree requantised.
        const Vec3 pad(0.01f);
        if (glm::all(glm::greaterThanEqual(lo, treeLo_)) && glm::all(glm::lessThanEqual(hi, treeHi_))) {
            getOptimizedBvh()->refitPartial(getMeshInterface(), toBt(movedLo - pad), toBt(movedHi + pad));
        } else {
            treeLo_ = lo - pad;
            treeHi_ = hi + pad;
            getOptimizedBvh()->refit(getMeshInterface(), toBt(treeLo_), toBt(treeHi_));
        }
        // The shape's own box, as Bullet's recalcLocalAabb would make it but without walking
        // every triangle six times.
        m_localAabbMin = toBt(lo) - btVector3(getMargin(), getMargin(), getMargin());
        m_localAabbMax = toBt(hi) + btVector3(getMargin(), getMargin(), getMargin());
        return true;
    }

private:
    Vec3 treeLo_, treeHi_; ///< box the tree was last quantised for
};

std::vector<btScalar> scaled(const std::vector<Vec3>& vertices, const Vec3& scale) {
    std::vector<btScalar> out;
    out.reserve(vertices.size() * 3);
    for (const Vec3& v : vertices) out.insert(out.end(), {v.x * scale.x, v.y * scale.y, v.z * scale.z});
    return out;
}

} // namespace

void MeshCollider::setMeshSource(MeshSource source) { meshSource() = std::move(source); }

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> triangles) {
    const std::size_t whole = triangles.size() / 3 * 3;
    std::vector<std::uint32_t> kept;
    kept.reserve(whole);
    bool dropped = false;
    for (std::size_t i = 0; i < whole; i += 3) {
        if (triangles[i] >= vertices.size() || triangles[i + 1] >= vertices.size() ||
            triangles[i + 2] >= vertices.size()) {
            dropped = true;
            continue;
        }
        kept.insert(kept.end(), {triangles[i], triangles[i + 1], triangles[i + 2]});
    }
    if (dropped) Log::warn("MeshCollider on '", object().name(), "': triangles past the vertex count dropped");
    const bool sameTriangles = kept == triangles_ && vertices.size() == vertices_.size();
    vertices_ = std::move(vertices);
    triangles_ = std::move(kept);
    if (!sameTriangles || !reshape()) shapeChanged();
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
    return std::make_unique<OwnedTriangleMeshShape>(scaled(vertices_, scale),
                                                    std::vector<int>(triangles_.begin(), triangles_.end()));
}

bool MeshCollider::refitShape(btCollisionShape& shape, const Vec3& scale) const {
    auto* triangles = dynamic_cast<OwnedTriangleMeshShape*>(&shape);
    return triangles && !usesHull() && triangles->refit(vertices_, scale);
}

void MeshCollider::describe(TypeInfo<MeshCollider>& t) {
    describeCollider(t);
    t.field("convex", &MeshCollider::convex);
}

} // namespace nj
