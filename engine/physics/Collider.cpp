/*
 * Puts a collider into the physics world either as part of the rigid body it finds on its object
 * or a parent, or as a collision object of its own when there is no such body or it is a trigger.
 * Enabling attaches, disabling detaches, and a changed shape does both in turn. A standalone
 * object does not track its scene object by itself: followObject has to run again after a move.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

namespace nj {

// A collider with a collision object of its own: a static one, or a trigger.
struct Collider::Standalone {
    // Declared before the object that points to it, so it is destroyed after it.
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;
    // The pose at the last placement, which lets followObject skip an object that has not moved.
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

Collider::Collider() = default;
Collider::~Collider() = default;

RigidBody* Collider::attachedRigidBody() const { return body_; }

void Collider::onEnable() {
    enabledInWorld_ = true;
    attach();
}

void Collider::onDisable() {
    enabledInWorld_ = false;
    detach();
    if (PhysicsWorld* world = scene() ? scene()->findService<PhysicsWorld>() : nullptr) world->forget(*this);
}

void Collider::shapeChanged() {
    // Nothing is attached while disabled; onEnable builds the shape from the values of that
    // moment.
    if (!enabledInWorld_) return;
    detach();
    attach();
}

bool Collider::reshape() {
    // A collider that is part of a body has no shape here to refit, so the answer is false.
    if (!standalone_ || !refitShape(*standalone_->shape, transform().lossyScale())) return false;
    if (PhysicsWorld* world = scene() ? scene()->findService<PhysicsWorld>() : nullptr)
        world->bullet().updateSingleAabb(&standalone_->object);
    return true;
}

void Collider::attach() {
    Scene* s = scene();
    if (!s) return;
    PhysicsWorld& world = s->service<PhysicsWorld>();
    RigidBody* body = object().getComponentInParent<RigidBody>();
    // A body not yet in the world counts as none, so the collider stands alone as a static object
    // until it is attached again.
    body_ = body && body->inWorld() ? body : nullptr;
    if (body_ && !isTrigger) {
        body_->shapesChanged();
        return;
    }
    standalone_ = std::make_unique<Standalone>();
    standalone_->shape = makeShape(transform().lossyScale());
    btCollisionObject& o = standalone_->object;
    o.setCollisionShape(standalone_->shape.get());
    o.setFriction(friction);
    o.setRestitution(bounciness);
    o.setUserPointer(this);
    o.setUserIndex(PhysicsWorld::standaloneTag);
    int flags = o.getCollisionFlags();
    if (isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger riding on a body moves every step, so it must meet static shapes too.
    flags |= body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    o.setActivationState(DISABLE_DEACTIVATION);
    standalone_->position = {1e30f, 0, 0}; // force the first placement
    followObject();
    world.add(*this);
}

void Collider::detach() {
    if (standalone_) {
        // The world has to let go of the object before it is freed on the next line.
        if (PhysicsWorld* world = scene() ? scene()->findService<PhysicsWorld>() : nullptr) world->remove(*this);
        standalone_.reset();
    } else if (body_) {
        body_->shapesChanged();
    }
    body_ = nullptr;
}

// Unlike detach, this does not tell the world, so the caller must have taken the object out
// already.
void Collider::dropStandalone() { standalone_.reset(); }

btCollisionObject* Collider::standaloneObject() const { return standalone_ ? &standalone_->object : nullptr; }

void Collider::followObject() {
    if (!standalone_) return;
    const Vec3 p = transform().position();
    const Quat q = transform().rotation();
    if (p == standalone_->position && q == standalone_->rotation) return;
    standalone_->position = p;
    standalone_->rotation = q;
    // The shape is built around its own origin, so the centre goes into the pose: center (0, 1, 0)
    // at scale 2, unrotated, sits 2 above the object.
    const btTransform pose = toBt(p + q * (center * transform().lossyScale()), q);
    standalone_->object.setWorldTransform(pose);
    standalone_->object.setInterpolationWorldTransform(pose);
}

} // namespace nj
