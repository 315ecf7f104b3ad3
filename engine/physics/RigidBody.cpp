/*
 * Keeps a Bullet body and its object's transform in agreement, with the centre of mass offset
 * between them. Changes to shape, centre of mass or kinematic state only set dirty_; the next
 * beforeStep then rebuilds the compound shape and wheels before it steps. Each step runs
 * beforeStep, which takes in moves made by game code and turns gathered forces into velocity, then
 * Bullet, then afterStep, which writes the new pose back. Colliders and wheels hold plain pointers
 * to the body, so leaving the world must clear them.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastWheels.h"
#include "engine/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace nj {

// Members are destroyed from last to first, so the wheels go before the body they refer to, and
// the body before the shapes it points at.
struct RigidBody::Parts {
    std::unique_ptr<btCompoundShape> compound = std::make_unique<btCompoundShape>();
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<Weak<Collider>> colliders; ///< one per compound child
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<RaycastWheels> wheels;
    bool inBullet = false;
};

RigidBody::RigidBody() : parts_(std::make_unique<Parts>()) {
    // With no motion state given, poses pass only through pullTransform and pushTransform.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, parts_->compound.get());
    parts_->body = std::make_unique<btRigidBody>(info);
    btRigidBody& b = *parts_->body;
    b.setUserPointer(this);
    b.setUserIndex(PhysicsWorld::bodyTag);
    // Bullet must not put the body to sleep, or it could stop reacting to velocities set from
    // here.
    b.setActivationState(DISABLE_DEACTIVATION);
    // Without this flag addRigidBody would replace the gravity set in applyMassProperties, and
    // useGravity would have no effect.
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setDamping(0, 0); // drag is ours, see beforeStep
}

RigidBody::~RigidBody() {
    if (world_) onDisable();
}

void RigidBody::setMass(float kilograms) {
    // Bullet takes zero mass as immovable and beforeStep divides by the mass, so setMass(0) gives
    // 0.0001 kg.
    mass_ = std::max(kilograms, 1e-4f);
    applyMassProperties();
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    // The body starts from rest when physics takes over, not with a velocity left from before.
    if (!kinematic) {
        setVelocity(Vec3(0));
        setAngularVelocity(Vec3(0));
    }
    dirty_ = true; // filter groups and mesh shapes depend on it
}

void RigidBody::setCenterOfMass(const Vec3& local) {
    if (local == centerOfMass_) return;
    centerOfMass_ = local;
    dirty_ = true;
}

Vec3 RigidBody::velocity() const { return toVec3(parts_->body->getLinearVelocity()); }
void RigidBody::setVelocity(const Vec3& v) { parts_->body->setLinearVelocity(toBt(v)); }
Vec3 RigidBody::angularVelocity() const { return toVec3(parts_->body->getAngularVelocity()); }
void RigidBody::setAngularVelocity(const Vec3& w) { parts_->body->setAngularVelocity(toBt(w)); }

void RigidBody::addForce(const Vec3& vector, ForceMode mode) {
    if (mode == ForceMode::Acceleration)
        pendingAcceleration_ += vector;
    else
        pendingImpulse_ += vector;
}

Collider* RigidBody::part(int index) const {
    // With one collider, index -1 still finds it; with three, -1 or 3 gives nullptr.
    if (index < 0 || index >= static_cast<int>(parts_->colliders.size())) {
        // A body of a single shape may report no child index at all.
        return parts_->colliders.size() == 1 ? parts_->colliders[0].get() : nullptr;
    }
    return parts_->colliders[index].get();
}

void RigidBody::onEnable() {
    Scene* s = scene();
    if (!s) return;
    world_ = &s->service<PhysicsWorld>();
    world_->add(*this);
    // The body enters Bullet only in the rebuild of its next beforeStep, not here.
    dirty_ = true;
    pullTransform(true);
    // Colliders below that came up before this body stood alone; they join it now.
    for (Collider* c : object().getComponentsInChildren<Collider>())
        if (c->enabledInWorld_ && !c->body_ && c->object().getComponentInParent<RigidBody>() == this) c->shapeChanged();
}

void RigidBody::onDisable() {
    if (!world_) return;
    for (Collider* c : object().getComponentsInChildren<Collider>(true))
        if (c->body_ == this) c->body_ = nullptr;
    leaveWorld();
}

// The wheels refer to the Bullet body and world, so they go first, and world_ is needed until the
// last line. The Bullet body stays alive in parts_, so its velocity can still be read afterwards.
void RigidBody::leaveWorld() {
    parts_->wheels.reset();
    if (parts_->inBullet) world_->bullet().removeRigidBody(parts_->body.get());
    parts_->inBullet = false;
    for (WheelCollider* w : wheels_) w->body_ = nullptr;
    wheels_.clear();
    world_->remove(*this);
    world_ = nullptr;
}

void RigidBody::applyMassProperties() {
    btRigidBody& b = *parts_->body;
    if (kinematic_) {
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        btVector3 inertia(1, 1, 1);
        // An empty compound has no extent to work out an inertia from, so each axis gets a tenth
        // of the mass: 1 for a body of 10 kg.
        if (parts_->compound->getNumChildShapes() > 0)
            parts_->compound->calculateLocalInertia(mass_, inertia);
        else
            inertia *= mass_ * 0.1f;
        b.setMassProps(mass_, inertia);
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // Bullet turns this acceleration into a force using the mass, so it must follow setMassProps.
    b.setGravity(useGravity && !kinematic_ && world_ ? toBt(world_->gravity()) : btVector3(0, 0, 0));
    b.updateInertiaTensor();
}

void RigidBody::rebuild() {
    dirty_ = false;
    btDiscreteDynamicsWorld& bullet = world_->bullet();
    parts_->wheels.reset();
    if (parts_->inBullet) bullet.removeRigidBody(parts_->body.get());

    const Vec3 p = transform().position();
    const Quat q = transform().rotation();
    const Quat toBody = glm::inverse(q);
    auto compound = std::make_unique<btCompoundShape>();
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    parts_->colliders.clear();
    float friction = 0.6f, bounciness = 0;
    for (Collider* c : object().getComponentsInChildren<Collider>()) {
        if (!c->enabledInWorld_ || c->isTrigger || c->object().getComponentInParent<RigidBody>() != this) continue;
        c->body_ = this;
        const Transform& t = c->transform();
        // The collider's centre is scaled, carried to world space, then into the body's axes. With
        // an unrotated body at x = 10, centre of mass (0, -1, 0), and a collider at (12, 0, 0)
        // with centre (0, 0.5, 0) and scale 2, the child lands at (2, 2, 0).
        const Vec3 scale = t.lossyScale();
        // Children sit relative to the centre of mass, which is where Bullet keeps the body.
        const Vec3 at = toBody * (t.position() + t.rotation() * (c->center * scale) - p) - centerOfMass_;
        // The compound keeps bare pointers to its children; this list owns them.
        shapes.push_back(c->makeShape(scale));
        compound->addChildShape(toBt(at, toBody * t.rotation()), shapes.back().get());
        // Bullet has one friction and one bounciness per body, so the first collider in the list
        // decides both.
        if (parts_->colliders.empty()) {
            friction = c->friction;
            bounciness = c->bounciness;
        }
        // Added in step with addChildShape, so that part() can use Bullet's child index directly.
        parts_->colliders.emplace_back(c);
    }
    btRigidBody& b = *parts_->body;
    b.setCollisionShape(compound.get());
    parts_->compound = std::move(compound); // the old shapes go only after Bullet let go of them
    parts_->shapes = std::move(shapes);
    b.setFriction(friction);
    b.setRestitution(bounciness);
    // Needs the new compound in parts_ for the inertia. The pose follows before addRigidBody, so
    // the body enters the broadphase where the object is.
    applyMassProperties();
    pullTransform(true);
    const int group = kinematic_ ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
    // The exclusive or takes the static bit out of the mask: contact can move neither a kinematic
    // nor a static body.
    const int mask =
        kinematic_ ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter : btBroadphaseProxy::AllFilter;
    bullet.addRigidBody(&b, group, mask);
    parts_->inBullet = true;

    // Wheels that no longer belong here must lose their pointer before the list is gathered again.
    for (WheelCollider* w : wheels_) w->body_ = nullptr;
    wheels_.clear();
    for (WheelCollider* w : object().getComponentsInChildren<WheelCollider>())
        if (w->isActiveAndEnabled() && w->object().getComponentInParent<RigidBody>() == this) {
            w->body_ = this;
            wheels_.push_back(w);
        }
    if (!wheels_.empty()) parts_->wheels = std::make_unique<RaycastWheels>(bullet, b, wheels_, p, q, centerOfMass_);
}

// Moves of up to 0.1 mm count as rounding. The absolute dot product treats q and -q as the same
// rotation.
void RigidBody::pullTransform(bool force) {
    const Vec3 p = transform().position();
    const Quat q = transform().rotation();
    // Game code moved the object (or it is kinematic): the body goes where the object is.
    const bool moved = glm::length(p - position_) > 1e-4f || std::abs(glm::dot(q, rotation_)) < 1 - 1e-7f;
    if (!force && !moved && !kinematic_) return;
    btRigidBody& b = *parts_->body;
    // Bullet's origin is the centre of mass. With the object at the origin, turned half round
    // about z, a centre of mass of (0, -0.5, 0) goes to (0, 0.5, 0).
    const btTransform pose = toBt(p + q * centerOfMass_, q);
    b.setWorldTransform(pose);
    b.setInterpolationWorldTransform(pose);
    // Both poses are set alike, so drawing between steps does not sweep the object across a jump.
    if (force || moved) {
        position_ = previousPosition_ = p;
        rotation_ = previousRotation_ = q;
    }
}

void RigidBody::beforeStep(float seconds) {
    if (dirty_) rebuild();
    pullTransform(false);
    btRigidBody& b = *parts_->body;
    velocityBeforeStep_ = Vec3(0);
    if (kinematic_) {
        // Forces gathered while kinematic are dropped, or they would all act at once when physics
        // takes over.
        pendingAcceleration_ = pendingImpulse_ = Vec3(0);
    } else {
        // In a step of 0.02 s, an acceleration of 10 adds 0.2 m/s; an impulse of 10 on 5 kg adds 2
        // m/s.
        Vec3 v = velocity() + pendingAcceleration_ * seconds + pendingImpulse_ / mass_;
        pendingAcceleration_ = pendingImpulse_ = Vec3(0);
        // Drag 3 at 0.02 s keeps 0.94 of the velocity, new forces included. Above drag 50 the
        // factor would turn negative and reverse the motion, so it stops at 0.
        v *= std::max(0.0f, 1 - drag * seconds);
        b.setLinearVelocity(toBt(v));
        b.setAngularVelocity(b.getAngularVelocity() * std::max(0.0f, 1 - angularDrag * seconds));
        velocityBeforeStep_ = v;
    }
    // A kinematic body has no mass for the springs to carry (Bullet would divide by zero):
    // its wheels stand still until it moves under physics.
    if (parts_->wheels && !kinematic_) parts_->wheels->beforeStep(seconds);
}

void RigidBody::afterStep(float seconds) {
    if (kinematic_) {
        for (WheelCollider* w : wheels_) w->rpm_ = 0;
        return;
    }
    // Must come before the wheels, which are handed the pose it stores.
    pushTransform();
    if (parts_->wheels) parts_->wheels->afterStep(seconds, position_, rotation_);
}

void RigidBody::pushTransform() {
    const btTransform& pose = parts_->body->getWorldTransform();
    const Quat q = glm::normalize(toQuat(pose.getRotation()));
    // Undoes the offset added in pullTransform, using the new rotation.
    const Vec3 p = toVec3(pose.getOrigin()) - q * centerOfMass_;
    previousPosition_ = position_;
    previousRotation_ = rotation_;
    position_ = p;
    rotation_ = q;
    transform().setPosition(p);
    transform().setRotation(q);
    // What the transform reads back is what the next step compares against.
    position_ = transform().position();
    rotation_ = transform().rotation();
}

// The fields bind to the members and bypass the setters; values in place before onEnable reach
// Bullet through the first rebuild.
void RigidBody::describe(TypeInfo<RigidBody>& t) {
    t.field("mass", &RigidBody::mass_);
    t.field("drag", &RigidBody::drag).atLeast(0);
    t.field("angularDrag", &RigidBody::angularDrag).atLeast(0);
    t.field("useGravity", &RigidBody::useGravity);
    t.field("isKinematic", &RigidBody::kinematic_);
    t.field("centerOfMass", &RigidBody::centerOfMass_);
    t.field("interpolate", &RigidBody::interpolate);
}

} // namespace nj
