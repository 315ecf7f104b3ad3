/*
 * Turns the throttle into motor and brake torque on the body's wheels at each fixed step. The
 * centre of mass is updated first, since it decides which wheels count as front or rear; the
 * driven wheels' mean speed then sets the engine speed and the total torque, which is split
 * evenly. Both torques are rewritten for each wheel, so nothing carries over from the step before.
 */
#include "engine/vehicle/VehicleController.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>

namespace nj {

void VehicleController::setThrottleInput(float throttle) { throttleInput = std::clamp(throttle, 0.0f, 1.0f); }

float VehicleController::forwardSpeed() const {
    const RigidBody* body = getComponent<RigidBody>();
    return body ? glm::dot(body->velocity(), transform().forward()) : 0.0f;
}

void VehicleController::awake() { engineRpm_ = engine.idleRpm; }

// Without a marker the body keeps the centre of mass it has.
void VehicleController::followCentreOfMass(RigidBody& body) {
    if (const SceneObject* marker = object().findChild("COM"))
        body.setCenterOfMass(marker->transform().localPosition());
}

void VehicleController::fixedUpdate() {
    RigidBody* body = getComponent<RigidBody>();
    if (!body) return;
    followCentreOfMass(*body);

    std::vector<WheelCollider*> driven;
    float wheelRpm = 0;
    const Quat toBody = glm::inverse(transform().rotation());
    for (WheelCollider* w : body->wheels()) {
        // The wheel's offset is turned into the truck's own axes and measured from the centre of
        // mass: a wheel at z 1.2 with the centre at -0.1 gives 1.3, a front wheel. Exactly 0
        // counts as front.
        const float along = (toBody * (w->transform().position() - transform().position())).z - body->centerOfMass().z;
        if ((along >= 0 && frontDrive) || (along < 0 && rearDrive)) {
            driven.push_back(w);
            wheelRpm += w->rpm();
        }
    }
    if (!driven.empty()) wheelRpm /= static_cast<float>(driven.size());
    engineRpm_ = engineRunning_ ? engine.engineRpm(wheelRpm) : 0.0f;

    // Clamped again because throttleInput is public and can be set without the setter.
    const float throttle = engineRunning_ ? std::clamp(throttleInput, 0.0f, 1.0f) : 0.0f;
    const float total = driven.empty() ? 0.0f : engine.wheelTorque(throttle, wheelRpm, forwardSpeed());
    for (WheelCollider* w : body->wheels()) {
        const bool isDriven = std::find(driven.begin(), driven.end(), w) != driven.end();
        w->motorTorque = isDriven ? total / static_cast<float>(driven.size()) : 0.0f;
        // Resistance also acts on driven wheels whenever their torque is zero: throttle released,
        // engine stopped, redline or top speed reached.
        w->brakeTorque = w->motorTorque == 0 ? rollingResistance : 0.0f;
    }
}

void VehicleController::describe(TypeInfo<VehicleController>& t) {
    t.field("throttleInput", &VehicleController::throttleInput).range(0, 1);
    t.field("engine", &VehicleController::engine);
    t.field("frontDrive", &VehicleController::frontDrive);
    t.field("rearDrive", &VehicleController::rearDrive);
    t.field("rollingResistance", &VehicleController::rollingResistance).atLeast(0);
    t.field("engineRunning", &VehicleController::engineRunning_);
    t.action("killEngine", &VehicleController::killEngine);
    t.action("startEngine", &VehicleController::startEngine);
}

} // namespace nj
