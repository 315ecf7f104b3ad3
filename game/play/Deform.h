// Deform: dents the single mesh of its object where collisions touch it, and hands the dented
// mesh to the object's mesh collider so that later collisions meet the dented shape. A vertex
// that has strayed `maxDeform` from where it started is never moved again.
//
// Callbacks: start() takes the starting copy of the vertices; onCollisionEnter() dents around
// every contact (when the impulse exceeds `minDamage`) and calls UpdateMeshVerticies.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"

#include <vector>

namespace nj {

class Deform : public Component {
public:
    float deformRadius = 0.2f;           ///< local-space radius around a contact that dents
    float maxDeform = 0.1f;              ///< distance from the start after which a vertex stays; clamp of one step
    float damageFalloff = 1.0f;          ///< 0 no fading .. 1 fading to nothing at the radius
    float damageMultiplier = 1.0f;       ///< scale of one dent step
    float minDamage = 1.0f;              ///< impulse a collision must exceed to dent, N s
    Weak<MeshFilter> filter;             ///< own mesh filter, found at start
    Weak<MeshCollider> coll;             ///< own mesh collider, or none
    std::vector<Vec3> startingVerticies; ///< the mesh as it started; never changed
    std::vector<Vec3> meshVerticies;     ///< the dented working copy

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    /// Dents around one contact point (world); the mesh is not rewritten.
    void dentAt(const Vec3& worldPoint);
    /// Writes the working copy into the mesh and gives the collider that mesh.
    void UpdateMeshVerticies();

    static void describe(TypeInfo<Deform>& t);
};

} // namespace nj
