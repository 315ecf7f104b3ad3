// Rigid bodies: force modes, drag, kinematic bodies, the centre of mass, fixed stepping and
// drawing between steps.
#include "engine/core/Time.h"
#include "tests/engine/physics/PhysicsScene.h"

#include <gmock/gmock.h>

namespace nj {
namespace {

using test::PhysicsScene;
using ::testing::FloatNear;

class RigidBodyTest : public PhysicsScene {};

TEST_F(RigidBodyTest, OnePushChangesVelocityByModeAndMass) {
    // clang-format off
    struct PushCase { ForceMode mode; float mass; float expectedVx; };
    const PushCase cases[] = {
        //  mode                     mass   dv after one step
        {   ForceMode::Acceleration, 1,     10 * 0.02f },   // vector x one step
        {   ForceMode::Acceleration, 8,     10 * 0.02f },   // whatever the mass
        {   ForceMode::Impulse,      1,     10.0f      },   // vector / mass
        {   ForceMode::Impulse,      8,     10 / 8.0f  },
    };
    // clang-format on
    world().setGravity({0, 0, 0});
    for (const PushCase& c : cases) {
        RigidBody& b = box("Pushed", {0, 10, 0}, c.mass);
        steps(1);
        b.addForce({10, 0, 0}, c.mode);
        steps(1);
        EXPECT_THAT(b.velocity().x, FloatNear(c.expectedVx, 1e-4f)) << "mass " << c.mass;
        EXPECT_THAT(b.velocity().y, FloatNear(0, 1e-5f));
        steps(1);
        EXPECT_THAT(b.velocity().x, FloatNear(c.expectedVx, 1e-4f)) << "a push acts once";
        scene().destroy(b.object());
        step();
    }
}

TEST_F(RigidBodyTest, DragBringsAMovingBodyToRest) {
    world().setGravity({0, 0, 0});
    RigidBody& b = box("Sliding", {0, 5, 0}, 1500);
    b.setVelocity({0, 0, 25});
    b.drag = 3;
    steps(50); // one second
    const float afterOne = glm::length(b.velocity());
    EXPECT_LT(afterOne, 25 * 0.06f);
    EXPECT_GT(afterOne, 0);
    steps(100);
    EXPECT_LT(glm::length(b.velocity()), 0.01f);
    const Vec3 restedAt = b.transform().position();
    steps(50);
    EXPECT_LT(glm::distance(b.transform().position(), restedAt), 0.001f);
    EXPECT_LT(restedAt.z, 25 / 3.0f + 0.1f) << "distance slid: v0 / drag at most";
}

TEST_F(RigidBodyTest, EachDragSlowsOnlyItsOwnMotion) {
    // clang-format off
    struct DragCase { float drag; float angularDrag; float speedAfter; float spinAfter; };
    const DragCase cases[] = {
        //  drag   angular   speed after 2 steps   spin after 2 steps
        {   0,     2,        10,                   4 * 0.96f * 0.96f },   // the spin slows, the speed is kept
        {   2,     0,        10 * 0.96f * 0.96f,   4                 },   // and the other way round
        {   2,     5,        10 * 0.96f * 0.96f,   4 * 0.9f * 0.9f   },   // each by its own coefficient
    };
    // clang-format on
    world().setGravity({0, 0, 0});
    for (const DragCase& c : cases) {
        RigidBody& b = box("Spinning", {0, 10, 0}, 5);
        b.drag = c.drag;
        b.angularDrag = c.angularDrag;
        b.setVelocity({10, 0, 0});
        b.setAngularVelocity({0, 4, 0});
        steps(2);
        EXPECT_THAT(glm::length(b.velocity()), FloatNear(c.speedAfter, 1e-3f)) << "drag " << c.drag;
        EXPECT_THAT(glm::length(b.angularVelocity()), FloatNear(c.spinAfter, 1e-3f)) << "angular " << c.angularDrag;
        scene().destroy(b.object());
        step();
    }
}

TEST_F(RigidBodyTest, BoxFallsOntoGroundAndRests) {
    ground();
    RigidBody& b = box("Crate", {0, 3, 0}, 20);
    steps(150);
    EXPECT_THAT(b.transform().position().y, FloatNear(0.5f, 0.03f));
    EXPECT_LT(glm::length(b.velocity()), 0.05f);
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsTransformAndIgnoresForces) {
    RigidBody& b = box("Lift", {0, 2, 0}, 5);
    b.setKinematic(true);
    b.addForce({0, 100, 0}, ForceMode::Impulse);
    steps(10);
    EXPECT_EQ(b.transform().position(), Vec3(0, 2, 0)) << "no gravity, no push";
    b.transform().setPosition({3, 2, 0});
    steps(1);
    EXPECT_EQ(b.transform().position(), Vec3(3, 2, 0));
    b.setKinematic(false);
    steps(25);
    EXPECT_LT(b.transform().position().y, 1.0f) << "falls once dynamic";
}

TEST_F(RigidBodyTest, MovingTheTransformTeleportsADynamicBody) {
    world().setGravity({0, 0, 0});
    RigidBody& b = box("Truck", {0, 0, 0}, 10);
    b.setVelocity({1, 0, 0});
    steps(5);
    b.transform().setPosition({50, 1, 50});
    steps(1);
    EXPECT_THAT(b.transform().position().x, FloatNear(50.02f, 1e-4f));
    EXPECT_THAT(b.transform().position().z, FloatNear(50, 1e-4f));
}

TEST_F(RigidBodyTest, CentreOfMassOffsetTipsABodyOverItsEdge) {
    // A plank resting on a narrow post balances with its centre of mass over the post, and
    // tips towards the side its centre of mass is moved to.
    // clang-format off
    struct ComCase { float comX; float expectTipSign; };
    const ComCase cases[] = {
        //  com x   tip (sign of the plank's roll about z)
        {   0.0f,   0  },   // balanced
        {   1.5f,  -1  },   // heavy on +x: +x end goes down
        {  -1.5f,   1  },
    };
    // clang-format on
    for (const ComCase& c : cases) {
        SceneObject& post = scene().createObject("Post");
        post.transform().setPosition({0, 0.5f, 0});
        auto& pc = post.addComponent<BoxCollider>();
        pc.size = {0.2f, 1, 2};
        pc.shapeChanged();
        RigidBody& plank = box("Plank", {0, 1.1f, 0}, 10, {4, 0.2f, 1});
        plank.setCenterOfMass({c.comX, 0, 0});
        steps(60);
        const float rollZ = (plank.transform().rotation() * Vec3(1, 0, 0)).y; // + when +x end is up
        if (c.expectTipSign == 0)
            EXPECT_THAT(rollZ, FloatNear(0, 0.02f));
        else
            EXPECT_GT(rollZ * c.expectTipSign, 0.2f) << "com x " << c.comX;
        scene().destroy(post);
        scene().destroy(plank.object());
        step();
    }
}

TEST_F(RigidBodyTest, FramesStepAtFixedRateAndFreezeAtTimeScaleZero) {
    world().setGravity({0, 0, 0});
    RigidBody& b = box("Mover", {0, 0, 0}, 1);
    b.setVelocity({1, 0, 0});
    simulate(1.0);
    EXPECT_THAT(b.transform().position().x, FloatNear(1.0f, 0.021f));
    Time::setTimeScale(0);
    const Vec3 frozen = b.transform().position();
    simulate(1.0);
    EXPECT_EQ(b.transform().position(), frozen);
    Time::setTimeScale(1);
}

TEST_F(RigidBodyTest, DrawnPoseLiesBetweenStepsAndGameCodeSeesTheSteppedOne) {
    world().setGravity({0, 0, 0});
    RigidBody& b = box("Mover", {0, 0, 0}, 1);
    b.setVelocity({1, 0, 0});
    steps(2); // stepped poses 0.02 then 0.04
    world().showInterpolatedPoses(0.5f);
    EXPECT_THAT(b.transform().position().x, FloatNear(0.03f, 1e-5f));
    world().restoreSteppedPoses();
    EXPECT_THAT(b.transform().position().x, FloatNear(0.04f, 1e-5f));
    steps(1);
    EXPECT_THAT(b.transform().position().x, FloatNear(0.06f, 1e-5f)) << "drawing did not teleport it";
}

TEST_F(RigidBodyTest, TeleportBetweenStepsSurvivesTheDrawing) {
    // A level's set-up places a truck in a frame's update and the frame is then drawn.
    world().setGravity({0, 0, 0});
    RigidBody& b = box("Truck", {0, 0, 0}, 1);
    steps(2);
    b.transform().setPosition({50, 1, 50});
    world().showInterpolatedPoses(0.5f);
    EXPECT_EQ(b.transform().position(), Vec3(50, 1, 50)) << "drawn where it was put";
    world().restoreSteppedPoses();
    steps(1);
    EXPECT_THAT(b.transform().position().x, FloatNear(50, 1e-4f));
}

TEST_F(RigidBodyTest, BodyKeptAcrossASceneLoadOutlivesTheOldWorld) {
    RigidBody& b = box("Keeper", {0, 5, 0}, 1);
    SceneManager::dontDestroyOnLoad(b.object());
    steps(5);
    SceneManager::run(std::make_unique<Scene>("Next"));
    step(3); // the old world is gone; the kept body stands outside any world
    const Vec3 heldAt = b.transform().position();
    EXPECT_LT(heldAt.y, 5.0f) << "it fell while its scene ran";
    step(10);
    EXPECT_EQ(b.transform().position(), heldAt) << "no world steps it, gravity included";
    // Switching it off and on again, and moving it, touch no freed world (the sanitizers watch)
    // and leave it where game code put it: physics serves the active scene only.
    b.object().setActive(false);
    b.object().setActive(true);
    b.transform().setPosition({2, 8, 0});
    step(10);
    EXPECT_EQ(b.transform().position(), Vec3(2, 8, 0));
}

} // namespace
} // namespace nj
