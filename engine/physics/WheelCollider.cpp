#include "engine/physics/WheelCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"

namespace nj {

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    position = centre_;
    rotation = pose_;
}

void WheelCollider::onEnable() {
    centre_ = transform().position();
    pose_ = transform().rotation();
    if (RigidBody* b = object().getComponentInParent<RigidBody>()) b->shapesChanged();
}

void WheelCollider::onDisable() {
    if (body_) body_->shapesChanged();
    body_ = nullptr;
    grounded_ = false;
    rpm_ = 0;
}

void WheelCollider::describe(TypeInfo<WheelCollider>& t) {
    t.field("radius", &WheelCollider::radius);
    t.field("suspensionDistance", &WheelCollider::suspensionDistance);
    t.field("suspensionStiffness", &WheelCollider::suspensionStiffness);
    t.field("dampingCompression", &WheelCollider::dampingCompression);
    t.field("dampingRelaxation", &WheelCollider::dampingRelaxation);
    t.field("friction", &WheelCollider::friction);
    t.field("rollInfluence", &WheelCollider::rollInfluence);
    t.field("motorTorque", &WheelCollider::motorTorque);
    t.field("brakeTorque", &WheelCollider::brakeTorque);
    t.field("steerAngle", &WheelCollider::steerAngle);
    t.field("wheelMesh", &WheelCollider::wheelMesh);
}

} // namespace nj
