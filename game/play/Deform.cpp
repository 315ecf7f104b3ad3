/*
 * Keeps two vertex lists, the mesh as it started and a dented working copy, and changes just the
 * second after set-up. A hard enough collision dents that copy around its contacts, then writes it
 * once to the mesh and the collider. start() has to run first to fill both lists.
 */
#include "game/play/Deform.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"

#include <algorithm>

namespace nj {

void Deform::start() {
    filter = getComponent<MeshFilter>();
    coll = getComponent<MeshCollider>();
    startingVerticies = filter ? filter->mesh()->vertices() : std::vector<Vec3>{};
    meshVerticies = startingVerticies;
}

void Deform::onCollisionEnter(const Collision& collision) {
    if (!(glm::length(collision.impulse) > minDamage)) return;
    for (const ContactPoint& c : collision.contacts) dentAt(c.point);
    UpdateMeshVerticies();
}

void Deform::dentAt(const Vec3& worldPoint) {
    // The point's local coordinates are the same for every vertex: convert once.
    const Vec3 p = transform().inverseTransformPoint(worldPoint);
    const std::size_t n = std::min(meshVerticies.size(), startingVerticies.size());
    for (std::size_t k = 0; k < n; ++k) {
        Vec3& v = meshVerticies[k];
        const float dist = glm::distance(v, p);
        const float moved = glm::distance(startingVerticies[k], v);
        // The limit is tested before the step, so the last step may carry a vertex past maxDeform,
        // after which it stays.
        if (!(dist < deformRadius && moved < maxDeform)) continue;
        const float f = 1 - (dist / deformRadius) * damageFalloff;
        // The step comes from the contact's own coordinates, so negative ones add nothing.
        const Vec3 d = glm::clamp(p * f, Vec3(0), Vec3(maxDeform));
        // A local coordinate of 0.08 at half the radius with falloff 1 gives f 0.5 and a step of
        // 0.04.
        v -= d * damageMultiplier;
    }
}

void Deform::UpdateMeshVerticies() {
    MeshFilter* f = filter.get();
    if (!f) return;
    const MeshPtr& mesh = f->mesh();
    mesh->setVertices(meshVerticies);
    mesh->recalculateBounds();
    if (MeshCollider* c = coll.get()) c->setMesh(meshVerticies, mesh->triangles());
}

void Deform::describe(TypeInfo<Deform>& t) {
    t.field("deformRadius", &Deform::deformRadius).above(0);
    t.field("maxDeform", &Deform::maxDeform).atLeast(0);
    t.field("damageFalloff", &Deform::damageFalloff);
    t.field("damageMultiplier", &Deform::damageMultiplier).atLeast(0);
    t.field("minDamage", &Deform::minDamage).atLeast(0);
}

} // namespace nj
