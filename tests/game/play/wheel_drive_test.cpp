// The simple wheel drive: CarController's torque per level, wheel spin and steer; the wheel
// sphere switch of WheelCollideScript; WheelRotator's spin in game time.
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/Prefs.h"
#include "game/effects/WheelRotator.h"
#include "game/play/CarController.h"
#include "game/play/GameManager.h"
#include "game/play/WheelCollideScript.h"
#include "tests/support/SceneFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace nj {
namespace {

// Each test here builds its objects in code rather than loading a scene. The torque and steer
// tests share the truck from car(); the rolling test needs a moving body on a road and assembles
// its own cart.
class WheelDriveTest : public test::SceneFixture {
protected:
    // Builds a four-wheeled truck for a stored level. LevelPlay gets its frame before the truck
    // exists, so the level is already read when the drive runs its first frame. The truck is
    // returned before any frame of its own, so a caller must step before reading torques, the body
    // or mesh rotations.
    CarController& car(int level, std::vector<float> speeds) {
        // Level play's set-up reads the stored level on its first frame.
        Prefs::setInt("level", level);
        scene().createObject("LevelPlay").addComponent<GameManager>();
        step();

        SceneObject& root = scene().createObject("Truck");
        root.addComponent<BoxCollider>();
        marker = &root.createChild("CentreOfMass");
        marker->transform().setLocalPosition({0, -0.3f, 0.2f});
        auto& drive = root.addComponent<CarController>();
        const char* names[] = {"FL", "FR", "RL", "RR"};
        Weak<WheelCollider>* colliders[] = {&drive.frontLeftWheel, &drive.frontRightWheel, &drive.rearLeftWheel,
                                            &drive.rearRightWheel};
        Weak<SceneObject>* meshes[] = {&drive.frontLeftMesh, &drive.frontRightMesh, &drive.rearLeftMesh,
                                       &drive.rearRightMesh};
        // The arrays pair up by index, 0 being front left and 3 rear right. Collider and mesh are
        // separate children, so a mesh's rotation can be set and read without turning its
        // collider.
        for (int i = 0; i < 4; ++i) {
            *colliders[i] = &root.createChild(names[i]).addComponent<WheelCollider>();
            *meshes[i] = &root.createChild(std::string(names[i]) + "Mesh");
        }
        drive.centreofmass = marker;
        drive.speed = std::move(speeds);
        // Kinematic, because this scene has no road: the truck must stay put while its fields are
        // read.
        root.addComponent<RigidBody>().setKinematic(true);
        return drive;
    }
    SceneObject* marker = nullptr;
};

TEST_F(WheelDriveTest, FrontWheelsGetTheLevelTorqueAndTheBodyItsCentreOfMass) {
    // clang-format off
    struct TorqueCase { int level; std::vector<float> speed; float front; };
    // Levels index the list from 0, so level 0 takes speed[0] = 1 and gives 100 x 1 = 100, while
    // level 3 is one past the end of three entries.
    const TorqueCase cases[] = {
        //  level  speed           front torque
        {   2,     {1, 1.5f, 2},   200 },   // 100 x speed[2]
        {   0,     {1, 1.5f, 2},   100 },
        {   3,     {1, 1.5f, 2},   0   },   // no entry for the level: no torque set
    };
    // clang-format on
    for (const TorqueCase& c : cases) {
        CarController& drive = car(c.level, c.speed);
        step(2);
        EXPECT_EQ(drive.frontLeftWheel->motorTorque, c.front) << "level " << c.level;
        EXPECT_EQ(drive.frontRightWheel->motorTorque, c.front);
        EXPECT_EQ(drive.rearLeftWheel->motorTorque, 0) << "front-wheel drive only";
        EXPECT_EQ(drive.rearRightWheel->motorTorque, 0);
        // The marker is a direct child of the root, so its local position from car() is also the
        // expected centre of mass in the body's frame.
        EXPECT_EQ(drive.rb->centerOfMass(), Vec3(0, -0.3f, 0.2f));
        // car() makes a new LevelPlay and Truck for each case, so the old pair must go first or
        // the next level would run beside a leftover manager. Both pointers are gathered before
        // the loop destroys the first, so drive is not used after its object has gone.
        for (SceneObject* o : {&drive.object(), drive.object().scene()->find("LevelPlay")}) scene().destroy(*o);
        step();
    }
}

TEST_F(WheelDriveTest, SteerUsesTheEulerReadingOfTheSpunMesh) {
    CarController& drive = car(0, {1});
    step();
    // A spun wheel whose Euler reading has flipped: z reads 180.
    drive.frontLeftMesh->transform().setLocalEulerAngles({10, 0, 180});
    // One rotation has several Euler readings, so the premise is checked first: if z did not read
    // 180, the expected angle below would not apply.
    ASSERT_NEAR(drive.frontLeftMesh->transform().localEulerAngles().z, 180, 1e-3f);
    drive.frontLeftWheel->steerAngle = 20;
    step();
    // The y angle is the steer angle less the mesh's z reading, 20 - 180 = -160, with x and z kept
    // at 10 and 180.
    const Quat expected = quatFromEuler({10, -160, 180});
    // A quaternion and its negative are the same rotation, so the dot product is compared with 1
    // by its absolute value.
    EXPECT_NEAR(std::abs(glm::dot(drive.frontLeftMesh->transform().localRotation(), expected)), 1, 1e-5f);
    EXPECT_NEAR(drive.frontLeftMesh->transform().localEulerAngles().y, 200, 1e-2f) << "-160, read in [0, 360)";
}

TEST_F(WheelDriveTest, WheelMeshSpinsAtTheColliderRpm) {
    SceneObject& road = scene().createObject("Road");
    // The box is 1 thick and centred at -0.5, which puts the road surface at y = 0. Its length of
    // 400 runs along z, the way the cart rolls.
    road.transform().setPosition({0, -0.5f, 0});
    road.addComponent<BoxCollider>().size = {100, 1, 400};
    road.getComponent<BoxCollider>()->shapeChanged();
    SceneObject& root = scene().createObject("Cart");
    root.transform().setPosition({0, 1, 0});
    auto& drive = root.addComponent<CarController>();
    Weak<WheelCollider>* colliders[] = {&drive.frontLeftWheel, &drive.frontRightWheel, &drive.rearLeftWheel,
                                        &drive.rearRightWheel};
    Weak<SceneObject>* meshes[] = {&drive.frontLeftMesh, &drive.frontRightMesh, &drive.rearLeftMesh,
                                   &drive.rearRightMesh};
    // The positions follow the order of the two arrays above: negative x is left, positive z is
    // front.
    const Vec3 at[] = {{-0.8f, 0, 1.2f}, {0.8f, 0, 1.2f}, {-0.8f, 0, -1.2f}, {0.8f, 0, -1.2f}};
    for (int i = 0; i < 4; ++i) {
        SceneObject& w = root.createChild("Wheel");
        w.transform().setLocalPosition(at[i]);
        auto& c = w.addComponent<WheelCollider>();
        c.radius = 0.4f;
        *colliders[i] = &c;
        *meshes[i] = &root.createChild("Mesh");
    }
    root.addComponent<BoxCollider>();
    auto& body = root.addComponent<RigidBody>();
    body.setMass(500);
    // The cart starts at y = 1 and needs this second to drop and settle, since the wheels take
    // their rpm from contact with the road.
    simulate(1.0);
    // 60 rpm on a 0.4 m wheel: one turn, 2 pi x 0.4 m, per second.
    body.setVelocity({0, 0, 2 * 3.14159265f * 0.4f});
    step(6);
    // The quarter turn below holds only at about 60 rpm, so the test stops here if the wheels have
    // not picked up the body's speed.
    ASSERT_NEAR(drive.frontLeftWheel->rpm(), 60, 2);
    const Quat before = drive.frontLeftMesh->transform().localRotation();
    simulate(0.25);
    const Quat turn = glm::inverse(before) * drive.frontLeftMesh->transform().localRotation();
    // At 60 rpm a wheel turns 360 degrees a second, so 0.25 s gives 90. The w of a quaternion is
    // the cosine of half the angle, hence 2 x acos; min keeps a value rounded above 1 from giving
    // NaN.
    EXPECT_NEAR(glm::degrees(2 * std::acos(std::min(1.0f, std::abs(turn.w)))), 90, 5)
        << "a quarter turn in a quarter second";
    // The angle above has no sign, so a wheel rolling backwards would pass it. Turning the up
    // vector tells them apart: forward takes it to z = 1, backward to z = -1.
    EXPECT_GT((turn * Vec3(0, 1, 0)).z, 0.99f) << "rolling forward: the top goes ahead";
}

TEST_F(WheelDriveTest, WheelRotatorTurnsInGameTimeOnly) {
    SceneObject& o = scene().createObject("Fan");
    o.addComponent<WheelRotator>().speed = 90;
    simulate(1.0);
    EXPECT_NEAR(glm::angle(o.transform().localRotation()), glm::radians(90.0f), 1e-3f);
    EXPECT_NEAR(glm::axis(o.transform().localRotation()).z, 1, 1e-4f);
    Time::setTimeScale(0);
    // Compared for exact equality below, as a rotator in stopped time must not move at all.
    const Quat paused = o.transform().localRotation();
    simulate(1.0);
    EXPECT_EQ(o.transform().localRotation(), paused);
    // The time scale is global, so it is put back for whatever runs next.
    Time::setTimeScale(1);
}

TEST_F(WheelDriveTest, WheelSpheresFollowWhoTouchesTheObject) {
    SceneObject& player = scene().createObject("Truck");
    player.setTag("Player");
    SceneObject& spheres = player.createChild("WheelSphereColliders");
    spheres.setActive(false);
    SceneObject& ramp = scene().createObject("Ramp");
    auto& script = ramp.addComponent<WheelCollideScript>();
    SceneObject& rock = scene().createObject("Rock");

    // clang-format off
    struct TouchCase { SceneObject* toucher; bool spheresOn; };
    // The rows run in order on one truck whose spheres start off. The last row shows that a touch
    // by something else does not stop the player from switching them on again.
    const TouchCase cases[] = {
        //  toucher    wheel spheres
        {   &player,   true  },   // the player truck: on
        {   &rock,     false },   // anything else: off again
        {   &player,   true  },
    };
    // clang-format on
    for (const TouchCase& c : cases) {
        Collision hit;
        hit.object = c.toucher;
        script.onCollisionEnter(hit);
        EXPECT_EQ(spheres.activeSelf(), c.spheresOn) << c.toucher->name();
    }
    // The table left the spheres on, and a touch by the rock would switch them off if a player
    // were found. Still being on therefore shows that the script left them alone.
    player.setTag("Untagged");
    Collision none;
    none.object = &rock;
    script.onCollisionEnter(none); // no player truck: nothing to switch
    EXPECT_TRUE(spheres.activeSelf());
}

} // namespace
} // namespace nj
