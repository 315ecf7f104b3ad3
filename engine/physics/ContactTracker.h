// ContactTracker: after each Bullet step, finds the collider pairs that touch now and did not
// touch in the step before, and hands each such entry to both sides once the step is over:
// onCollisionEnter with the contacts, impulse and relative velocity, or onTriggerEnter when
// either collider is a trigger. A pair counts as touching while Bullet keeps contact points
// for it (within about 2 cm), so resting contacts do not flicker in and out.
#pragma once

#include "engine/core/Weak.h"
#include "engine/physics/Collision.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

class btDispatcher;

namespace nj {

class ContactTracker {
public:
    /// Reads the step's contact manifolds and queues the entries.
    void gather(btDispatcher& dispatcher);
    /// Calls the queued entries' receivers and empties the queue.
    void deliver();
    void forget(const Collider& collider);

private:
    using Key = std::pair<const Collider*, const Collider*>;
    struct Entry {
        Weak<Collider> a, b;
        bool trigger = false;
        std::vector<ContactPoint> contacts; ///< normals towards a
        Vec3 impulseOnA{0, 0, 0};
        Vec3 velocityOfA{0, 0, 0}; ///< a's velocity minus b's, before the step
    };

    std::set<Key> touching_;
    std::vector<Entry> entered_;
};

} // namespace nj
