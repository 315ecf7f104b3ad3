// CarController: the simple wheel drive of a four-wheeled rigid body that has no vehicle
// controller. On its first frame (start()) it sets the body's centre of mass from a marker;
// every frame (update()) it spins and steers the four wheel meshes in step with their
// colliders and gives the two front colliders the motor torque of the current level, from the
// first frame on, without any input from the player.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include <vector>

namespace nj {

class CarController : public Component {
public:
    Weak<WheelCollider> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
    Weak<SceneObject> frontLeftMesh, frontRightMesh, rearLeftMesh, rearRightMesh; ///< the visible wheels
    Weak<RigidBody> rb;                                                           ///< own body, found at start
    Weak<SceneObject> centreofmass; ///< marker whose local position becomes the centre of mass
    float maxTorque = 100.0f;       ///< base motor torque, N m
    std::vector<float> speed;       ///< torque factor per level index, >= 0

    void start() override;
    void update() override;

    static void describe(TypeInfo<CarController>& t);

private:
    /// The play scene's current level, or -1 without a level-play controller.
    static int currentLevel();
};

} // namespace nj
