// VehicleController: a truck's own drive, on its root object next to the rigid body. Every
// fixed step, before the physics step, it
//   - takes the body's centre of mass from the local position of the child "COM" (a designer
//     may move the marker at any time; the body follows at the next step),
//   - shares the engine's torque (EngineModel) among the driven wheel colliders, scaled by the
//     throttle input, or, with no drive, lets the wheels roll with a little rolling resistance.
// Throttle 1 drives forward under the truck's own engine up to its top speed; 0 releases the
// drive and the truck coasts. killEngine() stops the engine: no drive at any throttle until
// startEngine().
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/vehicle/EngineModel.h"

namespace nj {

class RigidBody;

class VehicleController : public Component {
public:
    float throttleInput = 0; ///< 1 drives forward, 0 releases the drive
    EngineModel engine;
    bool frontDrive = true;       ///< wheels ahead of the centre of mass are driven
    bool rearDrive = true;        ///< wheels behind it are driven
    float rollingResistance = 30; ///< N m per wheel holding back an undriven wheel

    void setThrottleInput(float throttle);
    void killEngine() { engineRunning_ = false; }
    void startEngine() { engineRunning_ = true; }
    bool engineRunning() const { return engineRunning_; }

    /// Speed along the truck's forward axis, m/s (negative rolling back).
    float forwardSpeed() const;
    float engineRpm() const { return engineRpm_; }

    void awake() override;
    void fixedUpdate() override;

    static void describe(TypeInfo<VehicleController>& t);

private:
    void followCentreOfMass(RigidBody& body);

    bool engineRunning_ = true;
    float engineRpm_ = 0;
};

} // namespace nj
