// Wheel colliders: a four-wheeled body stands on its springs, reports rpm for its speed, drives
// forward under motor torque, turns the way it steers, carries its wheel meshes along, and never
// stands on a wall.
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsScene.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace nj {
namespace {

class WheelColliderTest : public test::PhysicsScene {
protected:
    WheelColliderTest() {
        ground(0, {400, 1, 400});
        cart = &box("Cart", {0, 1, 0}, 800, {1.6f, 0.5f, 3});
        cart->setCenterOfMass({0, -0.2f, 0});
        for (Vec3 at :
             {Vec3(-0.8f, -0.2f, 1.2f), Vec3(0.8f, -0.2f, 1.2f), Vec3(-0.8f, -0.2f, -1.2f), Vec3(0.8f, -0.2f, -1.2f)}) {
            SceneObject& o = scene().createObject("Wheel", &cart->object());
            o.transform().setLocalPosition(at);
            auto& w = o.addComponent<WheelCollider>();
            w.radius = 0.4f;
            w.wheelMesh = &scene().createObject("WheelMesh", &cart->object());
            wheels.push_back(&w);
        }
        steps(100);
    }
    RigidBody* cart = nullptr;
    std::vector<WheelCollider*> wheels;
};

TEST_F(WheelColliderTest, StandsOnItsSpringsWithMeshesOnTheWheels) {
    EXPECT_LT(glm::length(cart->velocity()), 0.02f);
    for (WheelCollider* w : wheels) {
        EXPECT_TRUE(w->isGrounded());
        Vec3 at;
        Quat turn;
        w->getWorldPose(at, turn);
        EXPECT_NEAR(at.y, w->radius, 0.02f) << "wheel centre one radius above the ground";
        EXPECT_NEAR(glm::distance(w->wheelMesh->transform().position(), at), 0, 1e-4f);
    }
}

TEST_F(WheelColliderTest, RpmFollowsTheRollingSpeed) {
    cart->setVelocity({0, 0, 5});
    steps(3);
    const float v = glm::dot(cart->velocity(), Vec3(0, 0, 1));
    const float expected = v / (2 * std::numbers::pi_v<float> * 0.4f) * 60;
    for (WheelCollider* w : wheels) EXPECT_NEAR(w->rpm(), expected, 0.03f * expected);
}

TEST_F(WheelColliderTest, MotorTorqueDrivesForwardAndSteeringTurnsRight) {
    for (WheelCollider* w : wheels) w->motorTorque = 400;
    wheels[0]->steerAngle = wheels[1]->steerAngle = 20;
    steps(80);
    EXPECT_GT(cart->transform().position().z, 1.5f);
    EXPECT_GT(cart->transform().position().x, 0.3f) << "positive steer turns towards +x";
    EXPECT_GT(cart->transform().forward().x, 0.2f);
    EXPECT_GT(wheels[0]->rpm(), 0);
}

TEST_F(WheelColliderTest, BrakeHoldsAgainstTheMotor) {
    for (WheelCollider* w : wheels) {
        w->motorTorque = 0;
        w->brakeTorque = 5000;
    }
    cart->setVelocity({0, 0, 4});
    steps(100);
    EXPECT_LT(glm::length(cart->velocity()), 0.05f);
}

TEST_F(WheelColliderTest, KinematicBodyKeepsItsWheelsStillAndSound) {
    cart->setKinematic(true);
    cart->transform().setPosition({0, 5, 0});
    steps(20);
    for (WheelCollider* w : wheels) {
        EXPECT_EQ(w->rpm(), 0);
        EXPECT_TRUE(std::isfinite(w->wheelMesh->transform().position().y));
    }
    cart->setKinematic(false);
    steps(150);
    EXPECT_TRUE(wheels[0]->isGrounded()) << "drops back onto its wheels";
    EXPECT_NEAR(cart->transform().position().y, 0.85f, 0.1f);
}

TEST_F(WheelColliderTest, AWallFaceMetSideOnIsNoGround) {
    // The cart hangs nose up by 10 degrees with its front wheels just short of a wall: their
    // rays, leaning forward, run into the wall's face almost along it, as a ray clipping a ramp's
    // lip meets the lip's face. A tyre cannot stand on that, so no spring may push the cart off.
    const Quat noseUp = glm::angleAxis(glm::radians(-10.0f), Vec3(1, 0, 0));
    ASSERT_GT((noseUp * Vec3(0, -1, 0)).z, 0.15f) << "the rays lean forward";
    cart->transform().setPosition({0, 20, 0});
    cart->transform().setRotation(noseUp);
    cart->setVelocity({0, 0, 0});
    cart->setAngularVelocity({0, 0, 0});
    const float faceZ = wheels[0]->transform().position().z + 0.05f;
    SceneObject& wall = scene().createObject("Wall");
    wall.transform().setPosition({0, 10, faceZ + 1});
    auto& block = wall.addComponent<BoxCollider>();
    block.size = {20, 20, 2};
    block.shapeChanged();
    steps(1);
    EXPECT_FALSE(wheels[0]->isGrounded());
    EXPECT_FALSE(wheels[1]->isGrounded());
    EXPECT_GT(cart->velocity().z, -0.05f) << "nothing pushes the cart back from the wall";
}

} // namespace
} // namespace nj
