/*
 * Plays a launch out as a routine: a set of pushes, built for a centred or a weak launch, is
 * spread over game time with the flames lit around it. Throttle and stopping are direct calls that
 * skip whatever component the truck lacks.
 */
#include "game/play/TruckDrive.h"

#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleController.h"
#include "game/shell/SceneRefs.h"

namespace nj {
namespace {

constexpr float pushInterval = 0.05f;  ///< s between pushes
constexpr float weakImpulse = 5000;    ///< N s per weak push
constexpr float flamesAfterPushes = 2; ///< s the flames burn on after the last push
constexpr float releaseDrag = 3;       ///< drag that brings a released truck to rest

void setFlames(SceneObject* truck, bool on) {
    if (!truck) return;
    show(truck->findChild("boosteffect1"), on);
    show(truck->findChild("boosteffect2"), on);
}

} // namespace

LaunchPushes centredPushes(float levelSpeed) { return {15, pushInterval, levelSpeed, ForceMode::Acceleration}; }

// 12 x 5,000 is 60,000 N s in all, so a 2,000 kg truck gains about 30 m/s before drag.
LaunchPushes weakPushes() { return {12, pushInterval, weakImpulse, ForceMode::Impulse}; }

Routine pushTruck(Weak<SceneObject> truck, LaunchPushes pushes) {
    setFlames(truck.get(), true);
    for (int i = 0; i < pushes.count; ++i) {
        co_await waitSeconds(pushes.interval);
        // Looked up again after every wait, since the truck may be gone by the time the routine
        // resumes.
        SceneObject* t = truck.get();
        if (!t) co_return;
        if (auto* body = t->getComponent<RigidBody>())
            body->addForce(t->transform().forward() * pushes.amount, pushes.mode);
    }
    // With 15 pushes 0.05 s apart the last falls at about 0.75 s, so the flames go out at about
    // 2.75 s.
    co_await waitSeconds(flamesAfterPushes);
    setFlames(truck.get(), false);
}

void setThrottle(SceneObject* truck, float throttle) {
    if (!truck) return;
    if (auto* drive = truck->getComponent<VehicleController>()) drive->setThrottleInput(throttle);
}

void stopTruck(SceneObject* truck) {
    if (!truck) return;
    if (auto* body = truck->getComponent<RigidBody>()) body->drag = releaseDrag;
    setThrottle(truck, 0);
}

} // namespace nj
