/*
 * Turns wheel colliders' state into visible wheel motion and feeds motor torque back to the front
 * pair. The spin accumulates in the meshes' own rotations, so no angle is stored here. Each frame
 * spins first, steers second and sets torque last, since the torque step may return early without
 * holding up the meshes. An unset wheel or mesh skips only its own part.
 */
#include "game/play/CarController.h"

#include "engine/core/Time.h"
#include "game/play/GameManager.h"

namespace nj {

void CarController::start() {
    rb = getComponent<RigidBody>();
    if (rb && centreofmass) rb->setCenterOfMass(centreofmass->transform().localPosition());
}

// The -1 fails the range check in update(), so without a GameManager no torque is written.
int CarController::currentLevel() {
    const GameManager* gm = GameManager::instance.get();
    return gm ? gm->level() : -1;
}

void CarController::update() {
    const float dt = Time::deltaTime();
    const std::pair<WheelCollider*, SceneObject*> spinOrder[] = {{frontLeftWheel.get(), frontLeftMesh.get()},
                                                                 {frontRightWheel.get(), frontRightMesh.get()},
                                                                 {rearLeftWheel.get(), rearLeftMesh.get()},
                                                                 {rearRightWheel.get(), rearRightMesh.get()}};
    // Revolutions per minute become degrees for this frame: 60 rpm over 0.02 s gives 60 / 60 * 360
    // * 0.02 = 7.2 degrees.
    for (auto [wheel, mesh] : spinOrder)
        if (wheel && mesh) mesh->transform().rotate({wheel->rpm() / 60 * 360 * dt, 0, 0});
    const std::pair<WheelCollider*, SceneObject*> steerOrder[] = {{frontLeftWheel.get(), frontLeftMesh.get()},
                                                                  {frontRightWheel.get(), frontRightMesh.get()},
                                                                  {rearRightWheel.get(), rearRightMesh.get()},
                                                                  {rearLeftWheel.get(), rearLeftMesh.get()}};
    for (auto [wheel, mesh] : steerOrder) {
        if (!wheel || !mesh) continue;
        // Read after the spin above, so the new x angle is carried through; only y is replaced,
        // from the steering angle less z.
        const Vec3 e = mesh->transform().localEulerAngles();
        mesh->transform().setLocalEulerAngles({e.x, wheel->steerAngle - e.z, e.z});
    }
    const int level = currentLevel();
    // Leaving here keeps whatever torque the colliders already had; it does not reset them to
    // zero.
    if (level < 0 || level >= static_cast<int>(speed.size())) return;
    const float torque = maxTorque * speed[level];
    if (WheelCollider* w = frontLeftWheel.get()) w->motorTorque = torque;
    if (WheelCollider* w = frontRightWheel.get()) w->motorTorque = torque;
}

// The quoted names are the data's keys and differ from the members, so a member can be renamed but
// its key must stay.
void CarController::describe(TypeInfo<CarController>& t) {
    t.field("WheelFL", &CarController::frontLeftWheel);
    t.field("WheelFR", &CarController::frontRightWheel);
    t.field("WheelRL", &CarController::rearLeftWheel);
    t.field("WheelRR", &CarController::rearRightWheel);
    t.field("WheelFLtrans", &CarController::frontLeftMesh);
    t.field("WheelFRtrans", &CarController::frontRightMesh);
    t.field("WheelRLtrans", &CarController::rearLeftMesh);
    t.field("WheelRRtrans", &CarController::rearRightMesh);
    t.field("centreofmass", &CarController::centreofmass);
    t.field("speed", &CarController::speed).atLeast(0);
}

} // namespace nj
