// RigidBody: makes its object move under physics. Its shape is every non-trigger collider on
// the object and below it (down to the next rigid body); its wheels are the wheel colliders
// below it. The world steps it in fixed steps of 0.02 s after fixedUpdate() and writes the new
// pose into the transform; moving the transform from game code teleports the body there.
//
// Forces given with addForce() are gathered and applied at the start of the next step:
//   Acceleration  the velocity changes by the vector times one step, whatever the mass
//   Impulse       the velocity changes by the vector divided by the mass
// Drag is a linear slowing: every step the velocity loses drag x step of itself (3 brings a
// truck at speed to rest within a few seconds). A kinematic body follows its transform and is
// not moved by forces, gravity or contacts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <vector>

class btRigidBody;

namespace nj {

class Collider;
class WheelCollider;
class PhysicsWorld;

enum class ForceMode { Acceleration, Impulse };

class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    float drag = 0;            ///< linear slowing, 1/s
    float angularDrag = 0.05f; ///< slowing of the spin, 1/s
    bool useGravity = true;
    bool interpolate = true; ///< draw between the last two steps (see PhysicsWorld)

    float mass() const { return mass_; }
    void setMass(float kilograms);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    /// Centre of mass in the object's local space (unscaled), metres.
    Vec3 centerOfMass() const { return centerOfMass_; }
    void setCenterOfMass(const Vec3& local);

    Vec3 velocity() const; ///< of the centre of mass, m/s
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const; ///< rad/s, world axes
    void setAngularVelocity(const Vec3& w);
    void addForce(const Vec3& vector, ForceMode mode);

    /// The wheel colliders in use, in the order of the object tree.
    const std::vector<WheelCollider*>& wheels() const { return wheels_; }

    /// Module use: the collider behind child `index` of the body's shape, or nullptr.
    Collider* part(int index) const;

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<RigidBody>& t);

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class ContactTracker;
    friend class WheelCollider;
    struct Parts;

    void shapesChanged() { dirty_ = true; }
    /// Out of Bullet and out of the world's list; what onDisable and a closing world share.
    void leaveWorld();
    bool inWorld() const { return world_ != nullptr; }
    // Step stages, run by the world.
    void beforeStep(float seconds);
    void afterStep(float seconds);
    void rebuild();
    void pullTransform(bool force);
    void pushTransform();
    void applyMassProperties();

    float mass_ = 1; ///< kilograms, > 0
    bool kinematic_ = false;
    Vec3 centerOfMass_{0, 0, 0};

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<Parts> parts_;
    std::vector<WheelCollider*> wheels_;
    bool dirty_ = true;
    Vec3 pendingAcceleration_{0, 0, 0};
    Vec3 pendingImpulse_{0, 0, 0};
    Vec3 velocityBeforeStep_{0, 0, 0};
    // Pose written into the transform by the last step, and the one before it (interpolation).
    Vec3 position_{0, 0, 0}, previousPosition_{0, 0, 0};
    Quat rotation_{1, 0, 0, 0}, previousRotation_{1, 0, 0, 0};
};

} // namespace nj
