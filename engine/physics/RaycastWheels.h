// RaycastWheels: the wheel colliders of one rigid body, driven through Bullet's raycast
// vehicle. Built by the body whenever its parts or its centre of mass change; before each step
// it hands on torque, brake and steering, after it reads back rpm and ground contact and
// places the wheel meshes.
//
// Axes: Bullet is told right = x, up = y, forward = z. Its raycast vehicle derives forward as
// up x axle, so the axle is given as -x for forward to come out as +z.
#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <vector>

class btDynamicsWorld;
class btRigidBody;
class btRaycastVehicle;
class btVehicleRaycaster;

namespace nj {

class WheelCollider;

class RaycastWheels {
public:
    /// `bodyPosition`, `bodyRotation`: the body object's pose; `centerOfMass` in its space.
    RaycastWheels(btDynamicsWorld& world, btRigidBody& chassis, std::vector<WheelCollider*> wheels,
                  const Vec3& bodyPosition, const Quat& bodyRotation, const Vec3& centerOfMass);
    ~RaycastWheels();
    RaycastWheels(const RaycastWheels&) = delete;
    RaycastWheels& operator=(const RaycastWheels&) = delete;

    void beforeStep(float seconds);
    void afterStep(float seconds, const Vec3& bodyPosition, const Quat& bodyRotation);

private:
    btDynamicsWorld& world_;
    std::vector<WheelCollider*> wheels_;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    Vec3 centerOfMass_;
};

} // namespace nj
