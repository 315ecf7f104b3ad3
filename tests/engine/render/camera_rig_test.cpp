// The virtual camera rig: which camera drives the view, and how a switch blends.
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/SceneFixture.h"

namespace nj {
namespace {

class CameraRigTest : public test::SceneFixture {
protected:
    Camera* camera = nullptr;
    SceneObject* truck = nullptr;

    void SetUp() override {
        SceneObject& c = scene().createObject("Main Camera");
        c.setTag("MainCamera");
        camera = &c.addComponent<Camera>();
        truck = &scene().createObject("Truck");
        truck->transform().setPosition({0, 0, 100});
    }
    /// An inactive virtual camera at `offset` from the truck, without damping.
    VirtualCamera& vcam(const char* name, Vec3 offset, int priority = 10) {
        SceneObject& o = scene().createObject(name);
        o.setActive(false);
        auto& v = o.addComponent<VirtualCamera>();
        v.setFollow(&truck->transform());
        v.setLookAt(&truck->transform());
        v.followOffset = offset;
        v.lookAtOffset = Vec3(0);
        v.positionDamping = v.rotationDamping = 0;
        v.priority = priority;
        return v;
    }
    Vec3 view() const { return camera->transform().position(); }
};

TEST_F(CameraRigTest, ThePriorityAndTheMostRecentActivationDecide) {
    VirtualCamera& runUp = vcam("RunUp", {0, 3, -8});
    VirtualCamera& jump = vcam("Jump", {6, 2, 0});
    VirtualCamera& finish = vcam("Finish", {0, 10, 10});
    VirtualCamera& low = vcam("Low", {0, 1, -3}, 5);
    auto& rig = scene().service<CameraRig>();

    struct Step {
        VirtualCamera* toggle;
        bool on;
        VirtualCamera* live;
    };
    // clang-format off
    const Step steps[] = {
        //  camera    on      live afterwards
        {&low,        true,   &low},      // the only one
        {&runUp,      true,   &runUp},    // higher priority
        {&jump,       true,   &jump},     // equal priority, switched on later: takes over, runUp stays on
        {&runUp,      false,  &jump},     // the live one stays
        {&runUp,      true,   &runUp},    // on again: now the most recent
        {&finish,     true,   &finish},
        {&finish,     false,  &runUp},    // back to the most recent of the rest
        {&runUp,      false,  &jump},
        {&jump,       false,  &low},
    };
    // clang-format on
    for (const Step& s : steps) {
        s.toggle->object().setActive(s.on);
        step();
        EXPECT_EQ(rig.live(), s.live) << s.toggle->object().name() << (s.on ? " on" : " off");
    }
}

TEST_F(CameraRigTest, TheFirstFramingCutsAndASwitchBlendsWithAnEase) {
    VirtualCamera& runUp = vcam("RunUp", {0, 3, -8});
    VirtualCamera& jump = vcam("Jump", {8, 3, 0});
    jump.blendIn = 0.6f;
    runUp.object().setActive(true);
    step();
    EXPECT_NEAR(glm::distance(view(), Vec3(0, 3, 92)), 0, 1e-4f) << "no blend into the scene's first camera";

    jump.object().setActive(true);
    step(2); // 1/30 s of 0.6: eased, so barely under way
    const float early = glm::distance(view(), Vec3(0, 3, 92));
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.2f);
    step(16); // 0.3 s: halfway in time, halfway along
    const Vec3 mid = view();
    EXPECT_NEAR(mid.x, 4, 0.2f);
    EXPECT_NEAR(mid.z, 96, 0.2f);
    step(20);
    EXPECT_NEAR(glm::distance(view(), Vec3(8, 3, 100)), 0, 1e-4f);
    const Vec3 aim = camera->transform().forward();
    EXPECT_NEAR(glm::distance(aim, glm::normalize(Vec3(-8, -3, 0))), 0, 1e-3f) << "looks at the truck";
}

TEST_F(CameraRigTest, AKickWidensTheLiveViewAtOnceAndEasesBack) {
    VirtualCamera& jump = vcam("Jump", {8, 3, 0});
    jump.fieldOfView = 58;
    jump.object().setActive(true);
    step();
    jump.kick(16, 1.0f);
    // clang-format off
    struct KickCase { int frames; float fov; };
    const KickCase cases[] = {
        //  frames on  field of view
        {   1,         58 + 16 * (59 / 60.0f) * (59 / 60.0f) },   // nearly the whole kick
        {   29,        58 + 16 * 0.25f                       },   // half way in time, a quarter left
        {   30,        58                                    },   // gone after a second
        {   10,        58                                    },   // and stays gone
    };
    // clang-format on
    for (const KickCase& c : cases) {
        step(c.frames);
        EXPECT_NEAR(camera->fieldOfView, c.fov, 0.05f) << c.frames;
    }
    EXPECT_NEAR(glm::distance(view(), Vec3(8, 3, 100)), 0, 1e-4f) << "the framing itself is untouched";
}

TEST_F(CameraRigTest, DampingLagsBehindAMovingTargetAndTheOffsetTurnsWithItsHeading) {
    VirtualCamera& chase = vcam("Chase", {0, 2, -6});
    chase.positionDamping = 0.5f;
    chase.object().setActive(true);
    step();
    truck->transform().setPosition({0, 0, 110});
    step();
    EXPECT_LT(view().z, 104 - 1.0f) << "lags behind";
    EXPECT_GT(view().z, 94);
    simulate(5);
    EXPECT_NEAR(view().z, 104, 0.01f) << "settles at the offset";

    truck->transform().setEulerAngles({0, 90, 0}); // now heading along +x
    simulate(5);
    EXPECT_NEAR(glm::distance(view(), Vec3(-6, 2, 110)), 0, 0.01f);
}

TEST_F(CameraRigTest, TheMainCameraIsTheTaggedOneElseTheFirstActive) {
    SceneObject& other = scene().createObject("Other");
    Camera& second = other.addComponent<Camera>();
    EXPECT_EQ(Camera::main(scene()), camera) << "tagged MainCamera";
    camera->object().setActive(false);
    EXPECT_EQ(Camera::main(scene()), &second);
    other.setActive(false);
    EXPECT_EQ(Camera::main(scene()), nullptr);
}

TEST_F(CameraRigTest, WithoutActiveVirtualCamerasTheCameraStaysWhereItIs) {
    camera->transform().setPosition({1, 2, 3});
    step(3);
    EXPECT_EQ(view(), Vec3(1, 2, 3));
}

} // namespace
} // namespace nj
