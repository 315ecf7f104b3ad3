// Collider: a collision shape on a scene object. When the object or a parent carries a rigid
// body, the shape becomes part of that body; otherwise it is static, and follows its object if
// game code moves it. A trigger never pushes: it has a collision object of its own that follows
// its scene object and reports onTriggerEnter, once per entry, to both sides.
//
// Shapes are built when the collider is enabled (active object, enabled component); sizes are
// taken with the object's world scale at that moment. Call shapeChanged() after changing a
// size at run time. A collider whose rigid body goes away stops colliding until it is enabled
// again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace nj {

class RigidBody;
class PhysicsWorld;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false; ///< reports entries instead of colliding
    Vec3 center{0, 0, 0};   ///< shape centre in the object's local space, metres
    float friction = 0.6f;  ///< Coulomb coefficient
    float bounciness = 0;   ///< restitution

    /// The rigid body this collider is part of, or nullptr for a static collider or a trigger
    /// that only follows its object.
    RigidBody* attachedRigidBody() const;

    /// A shape sized for `scale` (the object's world scale), centred on the shape's own origin.
    virtual std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const = 0;
    /// Rebuilds the shape from the current sizes.
    void shapeChanged();

    void onEnable() override;
    void onDisable() override;

protected:
    /// Updates a built standalone shape to the current sizes in place; false: build a new one.
    virtual bool refitShape(btCollisionShape&, const Vec3& /*scale*/) const { return false; }
    /// Takes a size change in place where the shape allows it, else rebuilds; false when nothing was built.
    bool reshape();

    template <typename T> static void describeCollider(TypeInfo<T>& t) {
        t.field("isTrigger", &Collider::isTrigger);
        t.field("center", &Collider::center);
        t.field("friction", &Collider::friction).range(0, 2);
        t.field("bounciness", &Collider::bounciness).range(0, 1);
    }

private:
    friend class RigidBody;
    friend class PhysicsWorld;
    struct Standalone;

    /// Joins the body above (marking its shape for a rebuild), or stands alone.
    void attach();
    void detach();
    /// Standalone objects: moves the collision object after its scene object when that moved.
    void followObject();
    btCollisionObject* standaloneObject() const;
    /// Its world is closing: the collision object goes (it is already out of Bullet).
    void dropStandalone();

    RigidBody* body_ = nullptr;
    bool enabledInWorld_ = false;
    std::unique_ptr<Standalone> standalone_;
};

} // namespace nj
