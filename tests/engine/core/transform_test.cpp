// Transforms: Euler angles in degrees applied z, x, y and read back in [0, 360); world values
// through the parent chain; +z is forward.
#include "engine/core/Scene.h"
#include "tests/support/SceneFixture.h"

namespace nj {
namespace {

void expectVec(const Vec3& got, const Vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

TEST(EulerAngles, ReadBackInTheRuntimeConvention) {
    // clang-format off
    struct Case { Vec3 set; Vec3 readBack; const char* why; };
    const Case cases[] = {
        //  set               read back          why
        { { 30, 45, 60 },   { 30, 45, 60 },    "inside the principal range" },
        { { -10, -20, -30 }, { 350, 340, 330 }, "negative angles wrap into [0, 360)" },
        { { 100, 0, 0 },    { 80, 180, 180 },  "x past 90 reads as (180 - x, y + 180, z + 180)" },
        { { 100, 20, 0 },   { 80, 200, 180 },  "a spinning, steered wheel: z reads 180" },
        { { 0, 370, 0 },    { 0, 10, 0 },      "full turns drop out" },
    };
    // clang-format on
    for (const Case& c : cases) expectVec(eulerFromQuat(quatFromEuler(c.set)), c.readBack, c.why);
}

TEST(EulerAngles, ZIsAppliedFirstThenXThenY) {
    // z 90 then y 90: the object's up (+y) first turns to -x, then y 90 turns -x to +z.
    const Quat q = quatFromEuler({0, 90, 90});
    expectVec(q * Vec3(0, 1, 0), {0, 0, 1}, "up after z then y");
    expectVec(quatFromEuler({0, 90, 0}) * Vec3(0, 0, 1), {1, 0, 0}, "yaw 90 turns forward to the right");
}

using TransformTest = test::SceneFixture;

TEST_F(TransformTest, WorldValuesGoThroughTheParentChain) {
    auto& parent = scene().createObject("Parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    auto& child = scene().createObject("Child", &parent);
    child.transform().setLocalPosition({0, 0, 1});
    expectVec(child.transform().position(), {12, 0, 0}, "child one unit ahead of a turned, scaled parent");
    expectVec(child.transform().forward(), {1, 0, 0}, "child's forward follows the parent");
    child.transform().setPosition({10, 5, 0});
    expectVec(child.transform().localPosition(), {0, 2.5f, 0}, "world position set through the parent");

    child.setParent(nullptr, true);
    expectVec(child.transform().position(), {10, 5, 0}, "re-rooting keeps the world position");
    expectVec(child.transform().forward(), {1, 0, 0}, "and the world rotation");
}

TEST_F(TransformTest, RotateTurnsAboutThePartsOwnAxes) {
    // A part tilted on a turned parent: turning about one of its own axes leaves that axis where
    // it was and moves the other two.
    // clang-format off
    struct Case { Vec3 degrees; Vec3 (Transform::*keptAxis)() const; const char* axis; };
    const Case cases[] = {
        //  degrees        axis that must stay
        {   {30, 0, 0},    &Transform::right,    "right"   },
        {   {0, 30, 0},    &Transform::up,       "up"      },
        {   {0, 0, 30},    &Transform::forward,  "forward" },
    };
    // clang-format on
    auto& parent = scene().createObject("Truck");
    parent.transform().setLocalEulerAngles({0, 90, 0});
    auto& part = scene().createObject("Wheel", &parent);
    for (const Case& c : cases) {
        part.transform().setLocalEulerAngles({20, 0, 45});
        Transform& t = part.transform();
        const Vec3 kept = (t.*c.keptAxis)();
        const Vec3 forwardBefore = t.forward(), upBefore = t.up();
        t.rotate(c.degrees);
        expectVec((t.*c.keptAxis)(), kept, c.axis);
        EXPECT_GT(glm::distance(t.forward(), forwardBefore) + glm::distance(t.up(), upBefore), 0.1f) << c.axis;
    }
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    auto& o = scene().createObject("Cam");
    o.transform().setPosition({0, 0, 0});
    o.transform().lookAt({0, 0, -5});
    expectVec(o.transform().forward(), {0, 0, -1}, "looking back");
    expectVec(o.transform().up(), {0, 1, 0}, "still upright");
}

TEST_F(TransformTest, ReparentingUnderItsOwnChildIsRefused) {
    auto& a = scene().createObject("A");
    auto& b = scene().createObject("B", &a);
    b.setParent(&a); // no change
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

} // namespace
} // namespace nj
