/*
 * Turns Bullet's contact manifolds into enter reports in two phases. The gather phase folds the
 * manifolds into one entry per collider pair, compares the pairs with those of the previous gather
 * and queues the new ones. The deliver phase then calls components on both sides, and since those
 * callbacks may destroy objects, the queue holds weak references. Gathering has to come after the
 * step, because it reads the impulses the solver applied.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <functional>

namespace nj {
namespace {

struct Side {
    Collider* collider = nullptr;
    RigidBody* body = nullptr;
};

// Which collider of which body a manifold's object stands for; `part` is the compound child.
Side resolve(const btCollisionObject* o, int part) {
    // The user index says which type the user pointer holds, so it must be checked before either
    // cast.
    if (o->getUserIndex() == PhysicsWorld::standaloneTag) {
        auto* c = static_cast<Collider*>(o->getUserPointer());
        return {c, c->attachedRigidBody()};
    }
    if (o->getUserIndex() == PhysicsWorld::bodyTag) {
        auto* b = static_cast<RigidBody*>(o->getUserPointer());
        return {b->part(part), b};
    }
    // An object with neither tag gives an empty side, and gather() skips its manifold.
    return {};
}

template <typename Call> void callComponents(SceneObject& o, Call call) {
    // Weak copies, because a callback may add, remove or destroy components while the list is
    // being walked.
    std::vector<Weak<Component>> list;
    for (const auto& c : o.components()) list.emplace_back(c.get());
    for (auto& w : list)
        if (Component* c = w.get(); c && c->isActiveAndEnabled()) call(*c);
}

// The collider's object, and its body's object when that is another one.
template <typename Call> void callReceivers(Collider& receiver, Call call) {
    // Held weakly, since callbacks on the collider's own object may destroy the body's object
    // before its turn.
    Weak<SceneObject> body;
    if (RigidBody* b = receiver.attachedRigidBody(); b && &b->object() != &receiver.object()) body = &b->object();
    callComponents(receiver.object(), call);
    if (SceneObject* o = body.get()) callComponents(*o, call);
}

// Entries are stored as a sees them; a sign of -1 turns velocity, impulse and normals round for b.
Collision seenBy(Collider& self, Collider& other, const std::vector<ContactPoint>& contacts, float sign,
                 const Vec3& impulse, const Vec3& velocity) {
    Collision c;
    c.collider = &other;
    c.object = &other.object();
    c.rigidBody = other.attachedRigidBody();
    c.thisCollider = &self;
    c.relativeVelocity = velocity * sign;
    c.impulse = impulse * sign;
    c.contacts = contacts;
    for (ContactPoint& p : c.contacts) p.normal *= sign;
    return c;
}

} // namespace

void ContactTracker::gather(btDispatcher& dispatcher) {
    std::map<Key, Entry> now;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btManifoldPoint& first = manifold->getContactPoint(0);
        Side a = resolve(manifold->getBody0(), first.m_index0);
        Side b = resolve(manifold->getBody1(), first.m_index1);
        if (!a.collider || !b.collider || a.collider == b.collider) continue;
        if (a.body && a.body == b.body) continue; // a trigger riding on its own body
        const bool trigger = a.collider->isTrigger || b.collider->isTrigger;
        if (a.collider->isTrigger && b.collider->isTrigger) continue;
        bool flipped = false;
        // Ordering by address gives a pair the same key whichever body Bullet lists first.
        if (std::less<const Collider*>{}(b.collider, a.collider)) {
            std::swap(a, b);
            flipped = true;
        }
        Entry& e = now[{a.collider, b.collider}];
        // Only a pair's first manifold fills these in; further ones just add contacts and impulse.
        if (!e.a) {
            e.a = a.collider;
            e.b = b.collider;
            e.trigger = trigger;
            // The solver has already changed the current velocities, so the ones saved before the
            // step are used; a side without a body counts as still.
            const Vec3 va = a.body ? a.body->velocityBeforeStep_ : Vec3(0);
            const Vec3 vb = b.body ? b.body->velocityBeforeStep_ : Vec3(0);
            e.velocityOfA = va - vb;
        }
        // Bullet's normal points from body1 towards body0.
        const float towardsA = flipped ? -1.0f : 1.0f;
        for (int i = 0; i < points; ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            const Vec3 normal = toVec3(p.m_normalWorldOnB) * towardsA;
            e.contacts.push_back(
                {toVec3((p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f), normal, p.getDistance()});
            // Sums impulses along the normals only: 5 N s on normal (0, 1, 0) adds (0, 5, 0) for
            // a, which b later sees as (0, -5, 0).
            e.impulseOnA += normal * p.getAppliedImpulse();
        }
    }
    std::set<Key> touching;
    for (auto& [key, e] : now) {
        touching.insert(key);
        // Touched in the previous gather too, so this is no entry.
        if (touching_.count(key)) continue;
        std::sort(e.contacts.begin(), e.contacts.end(),
                  [](const ContactPoint& x, const ContactPoint& y) { return x.separation < y.separation; });
        entered_.push_back(std::move(e));
    }
    // Replaced whole, so a pair that parted drops out and can enter again.
    touching_ = std::move(touching);
}

void ContactTracker::deliver() {
    std::vector<Entry> entries;
    // Emptied before the first callback, so nothing queued meanwhile can disturb this loop.
    entries.swap(entered_);
    for (Entry& e : entries) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = (side == 0 ? e.a : e.b).get();
            Collider* other = (side == 0 ? e.b : e.a).get();
            // An earlier callback destroyed one of the two, which ends the reports for this pair.
            if (!self || !other) break;
            if (e.trigger) {
                callReceivers(*self, [&](Component& c) {
                    // Looked up again for each component, as the one before may have destroyed the
                    // other collider.
                    if (Collider* o = (side == 0 ? e.b : e.a).get()) c.onTriggerEnter(*o);
                });
                continue;
            }
            const Collision report =
                seenBy(*self, *other, e.contacts, side == 0 ? 1.0f : -1.0f, e.impulseOnA, e.velocityOfA);
            callReceivers(*self, [&](Component& c) { c.onCollisionEnter(report); });
        }
    }
}

// Keys are raw addresses: a stale one could silence the first entry of a new collider allocated at
// the same place.
void ContactTracker::forget(const Collider& collider) {
    std::erase_if(touching_, [&](const Key& k) { return k.first == &collider || k.second == &collider; });
}

} // namespace nj
