/*
 * Rates a collision as a force from 0 to 1 and bends nearby mesh vertices by it. The physics
 * callback goes through rateHit() to OnMeshForce(), which can also be called directly with a point
 * and a force. Both the part list and the squared range come from start(), so it must run before
 * any hit. Vertices are read back from the mesh each time, so dents add up over successive hits.
 */
#include "game/play/CarDamage.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"

#include <algorithm>
#include <cmath>

namespace nj {

Vec3 slerpVector(const Vec3& from, const Vec3& to, float t) {
    const float la = glm::length(from), lb = glm::length(to);
    // A near-zero vector has no direction to turn from or to, so plain linear mixing stands in.
    if (la < 1e-9f || lb < 1e-9f) return glm::mix(from, to, t);
    const Vec3 a = from / la, b = to / lb;
    const float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    // Nearly parallel vectors leave the cross product too short to give a rotation axis.
    if (angle < 1e-5f) return glm::mix(from, to, t);
    Vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) { // opposite: any axis across them will do
        // The x axis serves unless `a` lies almost along it, where that cross product would vanish
        // too; then y is used.
        axis = glm::cross(a, std::abs(a.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0));
    }
    const Vec3 dir = glm::angleAxis(angle * t, glm::normalize(axis)) * a;
    // From (2, 0, 0) to (0, 0, 4) at t 0.5, the direction turns 45 degrees and the length is 3.
    return dir * (la + (lb - la) * t);
}

void CarDamage::start() {
    meshfilters.clear();
    for (const auto& m : dentedParts)
        if (m) meshfilters.push_back(m);
    // Also reached when the list has entries but none of them is set.
    if (meshfilters.empty())
        for (MeshFilter* m : object().getComponentsInChildren<MeshFilter>()) meshfilters.emplace_back(m);
    // Later changes to demolitionRange have no effect until this is computed again.
    demolitionRangeSquared = demolitionRange * demolitionRange;
}

float CarDamage::rateHit(const Collision& collision) const {
    if (collision.contacts.empty()) return 0;
    Vec3 v = collision.relativeVelocity;
    v.y *= verticalDamping;
    const ContactPoint& c = collision.contacts.front();
    const Vec3 towardsObject = transform().position() - c.point;
    const float reach = glm::length(towardsObject);
    if (reach < 1e-9f) return 0;
    // Only the share of the hit whose normal points at the object's position counts; a normal
    // pointing away gives a negative strength, clamped to 0. With velocity (20, -10, 0) and
    // damping 0.1, the speed is about 20.02, so a head-on normal rates about 0.4 of a strength of
    // 50.
    const float strength = glm::length(v) * glm::dot(c.normal, towardsObject / reach);
    return std::clamp(strength / maxCollisionStrength, 0.0f, 1.0f);
}

void CarDamage::onCollisionEnter(const Collision& collision) {
    // Checked here as well as in rateHit(), because front() on an empty list is undefined.
    if (collision.contacts.empty()) return;
    OnMeshForce(collision.contacts.front().point, rateHit(collision));
}

void CarDamage::OnMeshForce(Vec4 originPosAndForce) { OnMeshForce(Vec3(originPosAndForce), originPosAndForce.w); }

void CarDamage::OnMeshForce(Vec3 originPos, float force) {
    force = std::clamp(force, 0.0f, 1.0f);
    const Vec3 scale = transform().localScale();
    const Vec3 root = transform().position();
    const Quat toRoot = glm::inverse(transform().rotation());
    for (const auto& handle : meshfilters) {
        MeshFilter* part = handle.get();
        if (!part) continue;
        const MeshPtr& mesh = part->mesh();
        std::vector<Vec3> verts = mesh->vertices();
        const Vec3 partAt = part->transform().position();
        const Quat partTurn = part->transform().rotation();
        for (Vec3& v : verts) {
            const Vec3 w = partAt + partTurn * (v * scale);
            const Vec3 o = w - originPos;
            const float squared = glm::dot(o, o);
            // Comparing squares spares a root per vertex; a vertex exactly at the range stays put.
            if (!(squared < demolitionRangeSquared)) continue;
            // The fade runs on the squared distance: a parabola in the distance itself.
            const float t = std::clamp(squared / demolitionRangeSquared, 0.0f, 1.0f);
            // Height is left out, so this pull runs level towards the vertical line through the
            // root.
            const Vec3 toCentre(root.x - w.x, 0, root.z - w.z);
            Vec3 dir = slerpVector(o, toCentre, impactDirManipulator);
            const float len = glm::length(dir);
            // A vertex exactly on the impact point can have no direction; it stays in place
            // instead of dividing by zero.
            dir = len > 0 ? dir / len : Vec3(0);
            // With maxMoveDelta 1, force 0.4 and range 0.5, a vertex 0.25 m away has t = 0.0625 /
            // 0.25 = 0.25 and moves 0.3.
            const float delta = maxMoveDelta * (force * (1 - t));
            v += toRoot * (dir * delta);
        }
        mesh->setVertices(std::move(verts));
        // Moved vertices may lie outside the old bounds.
        mesh->recalculateBounds();
    }
}

// The two above(0) limits guard divisors: the strength in rateHit() and the squared range in
// OnMeshForce(). Keys keep their spelling, which differs from the members'.
void CarDamage::describe(TypeInfo<CarDamage>& t) {
    t.field("maxMoveDelta", &CarDamage::maxMoveDelta).atLeast(0);
    t.field("maxCollisionStrength", &CarDamage::maxCollisionStrength).above(0);
    t.field("YforceDamp", &CarDamage::verticalDamping).range(0, 1);
    t.field("demolutionRange", &CarDamage::demolitionRange).above(0);
    t.field("impactDirManipulator", &CarDamage::impactDirManipulator);
    t.field("MeshList", &CarDamage::dentedParts);
}

} // namespace nj
