// The vehicle controller on a flat road: throttle 1 drives forward to a steady cruise in a
// straight line, 0 coasts, the engine kill stops the drive, and "COM" sets the centre of mass.
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "tests/support/SceneFixture.h"

#include <gmock/gmock.h>

namespace nj {
namespace {

class VehicleControllerTest : public test::SceneFixture {
protected:
    VehicleControllerTest() {
        SceneObject& road = scene().createObject("Road");
        road.transform().setPosition({0, -0.5f, 200});
        auto& box = road.addComponent<BoxCollider>();
        box.size = {40, 1, 500};
        box.shapeChanged();

        SceneObject& root = scene().createObject("Truck");
        root.transform().setPosition({0, 0.8f, 0});
        root.createChild("COM").transform().setLocalPosition({0, 0.2f, 0});
        auto& chassis = root.addComponent<BoxCollider>();
        chassis.center = {0, 0.4f, 0};
        chassis.size = {2, 0.8f, 4.2f};
        chassis.shapeChanged();
        for (Vec3 at : {Vec3(-0.9f, 0, 1.3f), Vec3(0.9f, 0, 1.3f), Vec3(-0.9f, 0, -1.3f), Vec3(0.9f, 0, -1.3f)}) {
            SceneObject& w = root.createChild("Wheel");
            w.transform().setLocalPosition(at);
            w.addComponent<WheelCollider>().radius = 0.45f;
        }
        body = &root.addComponent<RigidBody>();
        body->setMass(1500);
        truck = &root.addComponent<VehicleController>();
        truck->engine.topSpeed = 14;
        simulate(1.0); // settle on the springs
    }
    float speed() const { return truck->forwardSpeed(); }

    RigidBody* body = nullptr;
    VehicleController* truck = nullptr;
};

TEST_F(VehicleControllerTest, ThrottleOneReachesASteadyCruiseAndRunsStraight) {
    EXPECT_NEAR(speed(), 0, 0.05f) << "stands still with the throttle closed";
    truck->setThrottleInput(1);
    simulate(4.0);
    const float cruise = speed();
    EXPECT_GT(cruise, 0.9f * truck->engine.topSpeed);
    EXPECT_LE(cruise, truck->engine.topSpeed + 0.05f);
    simulate(2.0);
    EXPECT_NEAR(speed(), cruise, 0.3f) << "steady";
    const Vec3 at = body->transform().position();
    EXPECT_GT(at.z, 40);
    EXPECT_NEAR(at.x, 0, 0.2f) << "straight";
    EXPECT_GT(body->transform().forward().z, 0.999f);
    EXPECT_NEAR(at.y, 0.8f, 0.25f) << "on its wheels";
}

TEST_F(VehicleControllerTest, ThrottleZeroCoastsAndEngineKillStopsTheDrive) {
    truck->setThrottleInput(1);
    simulate(3.0);
    const float moving = speed();
    ASSERT_GT(moving, 8);

    truck->setThrottleInput(0);
    simulate(2.0);
    const float coasting = speed();
    EXPECT_LT(coasting, moving) << "no more drive";
    EXPECT_GT(coasting, 0.8f * moving) << "rolls on rather than braking";

    truck->setThrottleInput(1);
    truck->killEngine();
    simulate(2.0);
    EXPECT_LT(speed(), coasting) << "a killed engine does not drive at full throttle";
    EXPECT_EQ(truck->engineRpm(), 0);

    body->drag = 3;
    simulate(4.0);
    EXPECT_LT(std::abs(speed()), 0.05f) << "drag brings it to rest";
}

TEST_F(VehicleControllerTest, ComMarkerSetsTheCentreOfMassEvenWhileStanding) {
    EXPECT_EQ(body->centerOfMass(), Vec3(0, 0.2f, 0));
    const Vec3 stood = body->transform().position();
    SceneObject* marker = body->object().findChild("COM");
    marker->transform().setLocalPosition({0.3f, -0.1f, 0.5f});
    simulate(0.1);
    EXPECT_EQ(body->centerOfMass(), Vec3(0.3f, -0.1f, 0.5f));
    simulate(2.0);
    // The springs take the new load; the truck neither jumps nor rolls away.
    const Vec3 moved = body->transform().position() - stood;
    EXPECT_LT(glm::length(Vec2(moved.x, moved.z)), 0.05f);
    EXPECT_LT(std::abs(moved.y), 0.1f);
}

TEST_F(VehicleControllerTest, TorqueCurveAndLimiter) {
    // clang-format off
    struct TorqueCase { float throttle; float wheelRpm; float speed; float expected; };
    // clang-format on
    const EngineModel e; // 420 N m peak at 2800 rpm, gear 9, top speed 14 m/s
    // clang-format off
    const TorqueCase cases[] = {
        //  throttle  wheel rpm   speed   wheel torque (N m)
        {   1,        0,          0,      420 * 0.82f * 9    },   // standing: idle 900 rpm, 0.7 + 0.2 x 900 / 1500
        {   1,        2800 / 9.f, 5,      420 * 1.0f * 9     },   // at the peak
        {   0.5f,     2800 / 9.f, 5,      420 * 0.5f * 9     },   // half throttle, half torque
        {   1,        2800 / 9.f, 13.3f,  420 * 0.5f * 9     },   // half way through the limiter
        {   1,        2800 / 9.f, 14,     0                  },   // at top speed
        {   1,        600,        5,      0                  },   // past the redline
        {   0,        2800 / 9.f, 5,      0                  },   // drive released
    };
    // clang-format on
    for (const TorqueCase& c : cases)
        EXPECT_NEAR(e.wheelTorque(c.throttle, c.wheelRpm, c.speed), c.expected, 0.5f)
            << "throttle " << c.throttle << " rpm " << c.wheelRpm << " speed " << c.speed;
}

} // namespace
} // namespace nj
