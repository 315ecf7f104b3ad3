#include "game/play/CarController.h"

#include "engine/core/Time.h"
#include "game/play/GameManager.h"

namespace nj {

void CarController::start() {
    rb = getComponent<RigidBody>();
    if (rb && centreofmass) rb->setCenterOfMass(centreofmass->transform().localPosition());
}

int CarController::currentLevel() {
    const GameManager* gm = GameManager::instance.get();
    return gm ? gm->currentLevel : -1;
}

void CarController::update() {
    const float dt = Time::deltaTime();
    const std::pair<WheelCollider*, SceneObject*> spinOrder[] = {{WheelFL.get(), WheelFLtrans.get()},
                                                                 {WheelFR.get(), WheelFRtrans.get()},
                                                                 {WheelRL.get(), WheelRLtrans.get()},
                                                                 {WheelRR.get(), WheelRRtrans.get()}};
    for (auto [wheel, mesh] : spinOrder)
        if (wheel && mesh) mesh->transform().rotate({wheel->rpm() / 60 * 360 * dt, 0, 0});
    const std::pair<WheelCollider*, SceneObject*> steerOrder[] = {{WheelFL.get(), WheelFLtrans.get()},
                                                                  {WheelFR.get(), WheelFRtrans.get()},
                                                                  {WheelRR.get(), WheelRRtrans.get()},
                                                                  {WheelRL.get(), WheelRLtrans.get()}};
    for (auto [wheel, mesh] : steerOrder) {
        if (!wheel || !mesh) continue;
        const Vec3 e = mesh->transform().localEulerAngles();
        mesh->transform().setLocalEulerAngles({e.x, wheel->steerAngle - e.z, e.z});
    }
    const int level = currentLevel();
    if (level < 0 || level >= static_cast<int>(speed.size())) return;
    const float torque = maxTorque * speed[level];
    if (WheelCollider* w = WheelFL.get()) w->motorTorque = torque;
    if (WheelCollider* w = WheelFR.get()) w->motorTorque = torque;
}

void CarController::describe(TypeInfo<CarController>& t) {
    t.field("WheelFL", &CarController::WheelFL);
    t.field("WheelFR", &CarController::WheelFR);
    t.field("WheelRL", &CarController::WheelRL);
    t.field("WheelRR", &CarController::WheelRR);
    t.field("WheelFLtrans", &CarController::WheelFLtrans);
    t.field("WheelFRtrans", &CarController::WheelFRtrans);
    t.field("WheelRLtrans", &CarController::WheelRLtrans);
    t.field("WheelRRtrans", &CarController::WheelRRtrans);
    t.field("centreofmass", &CarController::centreofmass);
    t.field("speed", &CarController::speed).atLeast(0).atMost(500);
}

} // namespace nj
