// Collider shapes and sizes: each comes to rest on the ground with its centre where its size
// says, scaled by its object, and offset by its centre.
#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsScene.h"

#include <functional>

namespace nj {
namespace {

class CollidersTest : public test::PhysicsScene {};

TEST_F(CollidersTest, ShapesRestAtTheHeightTheirSizeGives) {
    // clang-format off
    struct ShapeCase { const char* name; std::function<void(SceneObject&)> make; Vec3 scale; float restY; };
    // The rest height is the object's origin above the ground, not the shape's centre. The scaled
    // box gives 0.5 x 2 / 2 = 0.5. The offset box has its underside at 1 - 0.25 = 0.75 above the
    // origin, so the origin ends at -0.75.
    const ShapeCase cases[] = {
        //  shape                                                                              scale        rest height
        { "box",           [](SceneObject& o) { o.addComponent<BoxCollider>().size = {1, 0.5f, 1}; },                         {1, 1, 1},   0.25f },
        { "scaled box",    [](SceneObject& o) { o.addComponent<BoxCollider>().size = {1, 0.5f, 1}; },                         {1, 2, 1},   0.5f  },
        { "sphere",        [](SceneObject& o) { o.addComponent<SphereCollider>().radius = 0.3f; },                            {1, 1, 1},   0.3f  },
        { "capsule z",     [](SceneObject& o) { auto& c = o.addComponent<CapsuleCollider>(); c.radius = 0.2f; c.height = 1.2f; c.direction = 2; }, {1, 1, 1}, 0.2f },
        { "fat capsule",   [](SceneObject& o) { auto& c = o.addComponent<CapsuleCollider>(); c.radius = 0.2f; c.height = 1.2f; c.direction = 0; }, {1, 2, 1}, 0.4f },   // radius grows with the wider cross axis
        { "capsule along", [](SceneObject& o) { auto& c = o.addComponent<CapsuleCollider>(); c.radius = 0.2f; c.height = 1.2f; c.direction = 0; }, {1, 1, 1}, 0.2f },
        { "offset box",    [](SceneObject& o) { auto& b = o.addComponent<BoxCollider>(); b.size = {1, 0.5f, 1}; b.center = {0, 1, 0}; }, {1, 1, 1}, -0.75f },
    };
    // clang-format on
    ground();
    // Raised by 4 before each use, so the seven bodies drop at x = -16 to 8, too far apart to
    // touch in the world they share.
    float x = -20;
    for (const ShapeCase& c : cases) {
        SceneObject& o = scene().createObject(c.name);
        o.transform().setPosition({x += 4, 3, 0});
        o.transform().setLocalScale(c.scale);
        c.make(o);
        o.addComponent<RigidBody>().setMass(2);
        steps(400);
        EXPECT_NEAR(o.transform().position().y, c.restY, 0.03f) << c.name;
    }
}

TEST_F(CollidersTest, StaticColliderMovedByGameCodeIsMetWhereItNowIs) {
    // Covers only x from -2 to 2, so the crate at x = 10 falls past it.
    SceneObject& shelf = ground(0, {4, 1, 4});
    RigidBody& crate = box("Crate", {10, 3, 0}, 2);
    steps(100);
    EXPECT_LT(crate.transform().position().y, -5) << "nothing under it yet";
    crate.transform().setPosition({10, 3, 0});
    // The crate has picked up speed by now; without this it would hit the shelf with the velocity
    // of its long fall.
    crate.setVelocity(Vec3(0));
    // Only the transform changes here, and the world has to notice that by itself. At -0.5 the 1 m
    // thick shelf has its top at 0, so the crate's centre rests at 0.5.
    shelf.transform().setPosition({10, -0.5f, 0});
    steps(100);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
}

} // namespace
} // namespace nj
