// WheelCollider: one wheel of a rigid body above it, on Bullet's raycast vehicle. The wheel
// hangs from its object's position along the body's down axis: a ray finds the ground, the
// suspension spring holds the body up, and tyre friction grips along and across the wheel.
// Motor torque drives it, brake torque holds it, the steer angle turns it about the body's up
// axis. After every physics step the wheel mesh (when set) is placed on the wheel: centred on
// it, steered and spun with it.
//
// The wheel's object is the top of the suspension; at full extension the wheel's centre lies
// `suspensionDistance` below it. Fields are read by the body when it builds its wheels (on
// enable); motorTorque, brakeTorque and steerAngle are read every step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

class RigidBody;

class WheelCollider : public Component {
public:
    float radius = 0.4f;              ///< metres
    float suspensionDistance = 0.3f;  ///< travel from full extension to the top, metres
    float suspensionStiffness = 40;   ///< spring, per kilogram of body, 1/s²
    float dampingCompression = 4.4f;  ///< damping while compressing, per kilogram, 1/s
    float dampingRelaxation = 2.3f;   ///< damping while extending, per kilogram, 1/s
    float friction = 2.0f;            ///< tyre grip, ratio of load
    float rollInfluence = 0.1f;       ///< how much side grip may roll the body
    float motorTorque = 0;            ///< N m, positive drives forward
    float brakeTorque = 0;            ///< N m
    float steerAngle = 0;             ///< degrees about the body's up axis, positive turns right
    SceneObject* wheelMesh = nullptr; ///< object placed on the wheel after each step, or none

    /// Turning speed, revolutions per minute, positive rolling forward.
    float rpm() const { return rpm_; }
    bool isGrounded() const { return grounded_; }
    /// Where the wheel sits and how it is turned, in world space (steer and spin included).
    void getWorldPose(Vec3& position, Quat& rotation) const;

    RigidBody* attachedRigidBody() const { return body_; }

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<WheelCollider>& t);

private:
    friend class RigidBody;
    friend class RaycastWheels;
    RigidBody* body_ = nullptr;
    float rpm_ = 0;
    float spin_ = 0; ///< accumulated roll, radians
    bool grounded_ = false;
    Vec3 centre_{0, 0, 0};  ///< world, last step
    Quat pose_{1, 0, 0, 0}; ///< world, last step
};

} // namespace nj
