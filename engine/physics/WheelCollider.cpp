/*
 * Keeps one wheel's settings and last known state, and tells the rigid body above when the wheel
 * comes or goes. The body gathers its wheels again at its next step, and only then sets body_.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"

namespace nj {

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    position = centre_;
    rotation = pose_;
}

void WheelCollider::onEnable() {
    // Gives getWorldPose a sensible answer before the first step has run.
    centre_ = transform().position();
    pose_ = transform().rotation();
    if (RigidBody* b = object().getComponentInParent<RigidBody>()) b->shapesChanged();
}

void WheelCollider::onDisable() {
    // Must come before body_ is cleared; it is null when no body has taken up the wheel yet.
    if (body_) body_->shapesChanged();
    body_ = nullptr;
    grounded_ = false;
    rpm_ = 0;
}

void WheelCollider::describe(TypeInfo<WheelCollider>& t) {
    t.field("radius", &WheelCollider::radius).above(0);
    t.field("suspensionDistance", &WheelCollider::suspensionDistance).above(0);
    t.field("suspensionStiffness", &WheelCollider::suspensionStiffness).above(0);
    t.field("dampingCompression", &WheelCollider::dampingCompression).atLeast(0);
    t.field("dampingRelaxation", &WheelCollider::dampingRelaxation).atLeast(0);
    t.field("friction", &WheelCollider::friction).above(0);
    t.field("rollInfluence", &WheelCollider::rollInfluence).range(0, 1);
    t.field("motorTorque", &WheelCollider::motorTorque);
    t.field("brakeTorque", &WheelCollider::brakeTorque).atLeast(0);
    t.field("steerAngle", &WheelCollider::steerAngle);
    t.field("wheelMesh", &WheelCollider::wheelMesh);
}

} // namespace nj
