#include "engine/physics/PhysicsWorld.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace nj {

namespace {

/// Bullet's default pools hold 4,096 contact manifolds and collision algorithms (about 4 MiB a
/// world, two worlds while a scene loads); a level has a few dozen pairs touching at a time.
/// Past the pools Bullet allocates from the heap, so this bounds nothing but the reservation.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

} // namespace

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration{poolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

namespace {

// The worlds join the frame once per process, when the first one is made: a program without
// physics never steps any.
void joinFrame() {
    static const bool joined = [] {
        FrameHooks::add(FramePhase::FixedStep, [](Scene& scene) {
            if (PhysicsWorld* w = scene.findService<PhysicsWorld>()) w->step(Time::fixedDeltaTime);
        });
        FrameHooks::add(
            FramePhase::Render,
            [](Scene& scene) {
                if (PhysicsWorld* w = scene.findService<PhysicsWorld>()) w->showInterpolatedPoses(Time::fixedAlpha());
            },
            PhysicsWorld::showOrder);
        FrameHooks::add(
            FramePhase::Render,
            [](Scene& scene) {
                if (PhysicsWorld* w = scene.findService<PhysicsWorld>()) w->restoreSteppedPoses();
            },
            PhysicsWorld::restoreOrder);
        return true;
    }();
    (void)joined;
}

} // namespace

PhysicsWorld::PhysicsWorld(Scene&)
    : bullet_(std::make_unique<Bullet>()), contacts_(std::make_unique<ContactTracker>()) {
    joinFrame();
    bullet_->world.setGravity(toBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    // The scene has torn its objects down first. Whatever is still here lives on elsewhere (an
    // object kept across a scene load): it leaves this world and stands outside any.
    for (RigidBody* b : std::vector<RigidBody*>(bodies_)) b->leaveWorld();
    for (Collider* c : std::vector<Collider*>(standalone_)) {
        remove(*c);
        c->dropStandalone();
    }
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return bullet_->world; }

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    bullet_->world.setGravity(toBt(g));
    for (RigidBody* b : bodies_) b->applyMassProperties();
}

void PhysicsWorld::add(RigidBody& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}

void PhysicsWorld::remove(RigidBody& body) { std::erase(bodies_, &body); }

void PhysicsWorld::add(Collider& collider) {
    btCollisionObject* o = collider.standaloneObject();
    if (!o) return;
    const bool moving = o->isKinematicObject();
    const int group = moving ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::StaticFilter;
    const int mask =
        moving ? btBroadphaseProxy::AllFilter : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    bullet_->world.addCollisionObject(o, group, mask);
    standalone_.push_back(&collider);
}

void PhysicsWorld::remove(Collider& collider) {
    if (btCollisionObject* o = collider.standaloneObject()) bullet_->world.removeCollisionObject(o);
    std::erase(standalone_, &collider);
    forget(collider);
}

void PhysicsWorld::forget(const Collider& collider) { contacts_->forget(collider); }

void PhysicsWorld::step(float seconds) {
    restoreSteppedPoses();
    // Bodies rebuild, follow moved transforms and take their forces; both lists may change
    // while a body rebuilds (colliders joining it), so walk copies.
    for (RigidBody* b : std::vector<RigidBody*>(bodies_)) b->beforeStep(seconds);
    for (Collider* c : std::vector<Collider*>(standalone_)) c->followObject();
    bullet_->world.stepSimulation(seconds, 0, seconds);
    for (RigidBody* b : bodies_) b->afterStep(seconds);
    contacts_->gather(bullet_->dispatcher);
    contacts_->deliver();
}

void PhysicsWorld::showInterpolatedPoses(float alpha) {
    restoreSteppedPoses();
    for (RigidBody* b : bodies_) {
        if (!b->interpolate || b->isKinematic()) continue;
        // A body that game code moved since the last step is taken there now; drawing it between
        // its old poses (and putting an old pose back after) would undo the teleport.
        b->pullTransform(false);
        Transform& t = b->transform();
        t.setPosition(glm::mix(b->previousPosition_, b->position_, alpha));
        t.setRotation(glm::slerp(b->previousRotation_, b->rotation_, alpha));
    }
    interpolated_ = true;
}

void PhysicsWorld::restoreSteppedPoses() {
    if (!interpolated_) return;
    interpolated_ = false;
    for (RigidBody* b : bodies_) {
        if (!b->interpolate || b->isKinematic()) continue;
        b->transform().setPosition(b->position_);
        b->transform().setRotation(b->rotation_);
    }
}

} // namespace nj
