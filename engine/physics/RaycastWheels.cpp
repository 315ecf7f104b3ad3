#include "engine/physics/RaycastWheels.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/WheelCollider.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <numbers>

namespace nj {
namespace {

/// Cosine of the steepest surface, against the wheel's own up axis, a tyre can stand on (60°).
constexpr btScalar minContactCosine = 0.5f;

// Wheel rays see solid shapes only: not triggers, and not the chassis they start inside.
class SolidRaycaster : public btVehicleRaycaster {
public:
    SolidRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Solid : btCollisionWorld::ClosestRayResultCallback {
            const btCollisionObject* skip;
            Solid(const btVector3& a, const btVector3& b, const btCollisionObject* s)
                : ClosestRayResultCallback(a, b), skip(s) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (o == skip || !o->hasContactResponse()) return false;
                return ClosestRayResultCallback::needsCollision(proxy);
            }
        } ray(from, to, &chassis_);
        world_.rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        // A ray that clips the top edge of a wall (a ramp's lip as the wheel rolls off it) meets
        // the wall's face almost side-on; Bullet would prop the wheel on it with its spring at
        // ten times the force, which kicks the truck backwards. A tyre stands on ground, not on
        // walls: such a hit is no contact.
        const btVector3 normal = ray.m_hitNormalWorld.normalized();
        if (normal.dot((from - to).normalized()) < minContactCosine) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = normal;
        result.m_distFraction = ray.m_closestHitFraction;
        // The vehicle takes what it is handed as a rigid body: it reads its velocity and mass
        // for the tyre friction and pushes it back. Static ground is a bare collision object, so
        // it stands in as Bullet's fixed body (no mass, no motion) instead of being misread.
        if (btRigidBody* body = btRigidBody::upcast(const_cast<btCollisionObject*>(ray.m_collisionObject))) return body;
        return &btTypedConstraint::getFixedBody();
    }

private:
    btDynamicsWorld& world_;
    const btCollisionObject& chassis_;
};

} // namespace

RaycastWheels::RaycastWheels(btDynamicsWorld& world, btRigidBody& chassis, std::vector<WheelCollider*> wheels,
                             const Vec3& bodyPosition, const Quat& bodyRotation, const Vec3& centerOfMass)
    : world_(world), wheels_(std::move(wheels)), centerOfMass_(centerOfMass) {
    raycaster_ = std::make_unique<SolidRaycaster>(world, chassis);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    const Quat toBody = glm::inverse(bodyRotation);
    for (WheelCollider* w : wheels_) {
        // Connection points are relative to the centre of mass, where Bullet keeps the body.
        const Vec3 local = toBody * (w->transform().position() - bodyPosition) - centerOfMass;
        tuning.m_suspensionStiffness = w->suspensionStiffness;
        tuning.m_suspensionCompression = w->dampingCompression;
        tuning.m_suspensionDamping = w->dampingRelaxation;
        tuning.m_maxSuspensionTravelCm = std::max(w->suspensionDistance, 0.01f) * 100;
        tuning.m_frictionSlip = w->friction;
        tuning.m_maxSuspensionForce = 1e7f;
        btWheelInfo& info =
            vehicle_->addWheel(toBt(local), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                               std::max(w->suspensionDistance, 0.01f), std::max(w->radius, 0.01f), tuning, local.z > 0);
        info.m_rollInfluence = w->rollInfluence;
        info.m_rotation = w->spin_;
    }
}

RaycastWheels::~RaycastWheels() = default;

void RaycastWheels::beforeStep(float seconds) {
    for (int i = 0; i < static_cast<int>(wheels_.size()); ++i) {
        const WheelCollider& w = *wheels_[i];
        const float r = std::max(w.radius, 0.01f);
        vehicle_->applyEngineForce(w.motorTorque / r, i);
        // Bullet takes the brake as the largest rolling impulse a wheel may take in a step.
        vehicle_->setBrake(std::max(w.brakeTorque, 0.0f) / r * seconds, i);
        vehicle_->setSteeringValue(glm::radians(w.steerAngle), i);
    }
    // Run here rather than as a Bullet action: actions come after integration, so their
    // spring impulses would sit in the velocity read after the step (a standing truck would
    // read 0.2 m/s upwards) and only move the body a step later.
    vehicle_->updateVehicle(seconds);
}

void RaycastWheels::afterStep(float seconds, const Vec3& bodyPosition, const Quat& bodyRotation) {
    for (int i = 0; i < static_cast<int>(wheels_.size()); ++i) {
        WheelCollider& w = *wheels_[i];
        const btWheelInfo& info = vehicle_->getWheelInfo(i);
        // Bullet already decays its own per-step figure; the turn actually made is exact.
        w.rpm_ = (info.m_rotation - w.spin_) / seconds * 60.0f / (2 * std::numbers::pi_v<float>);
        w.spin_ = info.m_rotation;
        w.grounded_ = info.m_raycastInfo.m_isInContact;
        const Vec3 hub = toVec3(info.m_chassisConnectionPointCS) + centerOfMass_ +
                         Vec3(0, -info.m_raycastInfo.m_suspensionLength, 0);
        w.centre_ = bodyPosition + bodyRotation * hub;
        // Steer about the body's up axis, then roll about the steered axle (+x rolls forward).
        w.pose_ = bodyRotation * glm::angleAxis(glm::radians(w.steerAngle), Vec3(0, 1, 0)) *
                  glm::angleAxis(w.spin_, Vec3(1, 0, 0));
        if (w.wheelMesh) {
            w.wheelMesh->transform().setPosition(w.centre_);
            w.wheelMesh->transform().setRotation(w.pose_);
        }
    }
}

} // namespace nj
