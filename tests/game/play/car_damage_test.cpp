// CarDamage: how hard a hit rates, and how far each vertex near the impact is pushed.
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshFilter.h"
#include "game/play/CarDamage.h"
#include "tests/support/SceneFixture.h"

#include <gmock/gmock.h>

namespace nj {
namespace {

class CarDamageTest : public test::SceneFixture {
protected:
    /// A truck root at the origin with one part holding the given vertices.
    CarDamage& truck(std::vector<Vec3> vertices) {
        SceneObject& root = scene().createObject("Truck");
        part = &scene().createObject("Body", &root).addComponent<MeshFilter>();
        auto mesh = std::make_shared<Mesh>();
        mesh->setVertices(std::move(vertices));
        part->setSharedMesh(mesh);
        auto& damage = root.addComponent<CarDamage>();
        step();
        return damage;
    }
    Vec3 vertex(std::size_t i) { return part->mesh()->positionData()[i]; }
    MeshFilter* part = nullptr;
};

TEST_F(CarDamageTest, FullForceHitFadesWithTheSquaredDistance) {
    // clang-format off
    struct PushCase { Vec3 start; float expectedMove; };
    const PushCase cases[] = {
        //  vertex (impact at 0, 0, 1)   distance moved
        {   {0, 0, 1.05f},               0.99f },   // 1 - 0.0025 / 0.25
        {   {0, 0, 1.25f},               0.75f },   // 1 - 0.0625 / 0.25
        {   {0, 0, 1.5f},                0     },   // exactly at the range: outside
        {   {0, 0, 1},                   0     },   // at the impact: no direction to move in
        {   {0, 3, 0},                   0     },   // far away
    };
    // clang-format on
    std::vector<Vec3> verts;
    for (const PushCase& c : cases) verts.push_back(c.start);
    CarDamage& damage = truck(verts);
    damage.OnMeshForce(Vec3(0, 0, 1), 2.0f); // clamped to 1
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(glm::distance(vertex(i), cases[i].start), cases[i].expectedMove, 1e-4f) << "vertex " << i;
        if (cases[i].expectedMove > 0) {
            EXPECT_GT(vertex(i).z, cases[i].start.z) << "straight away from the impact";
        }
    }
    EXPECT_EQ(part->sharedMesh()->positionData()[0], cases[0].start) << "the shared asset is untouched";
    EXPECT_NEAR(part->mesh()->bounds().max.z, 1.05f + 0.99f, 1e-4f) << "bounds follow";
}

TEST_F(CarDamageTest, ATurnedTruckIsPushedAwayFromTheImpactInItsOwnAxes) {
    // Turned a quarter right, the truck's +z points along world +x: a hit at world (1, 0, 0)
    // lands just inside the vertex at local (0, 0, 1.25) and pushes it further forward.
    CarDamage& damage = truck({{0, 0, 1.25f}});
    damage.transform().setLocalEulerAngles({0, 90, 0});
    damage.OnMeshForce(Vec3(1, 0, 0), 1);
    const Vec3 moved = vertex(0) - Vec3(0, 0, 1.25f);
    EXPECT_NEAR(moved.x, 0, 1e-4f);
    EXPECT_NEAR(moved.y, 0, 1e-4f);
    EXPECT_NEAR(moved.z, 0.75f, 1e-4f); // 1 - 0.0625 / 0.25, along its own forward
    EXPECT_NEAR(part->transform().transformPoint(vertex(0)).x, 2.0f, 1e-4f) << "in the world: away from the hit";
}

TEST_F(CarDamageTest, DirectionManipulatorTurnsThePushTowardsTheCentreLine) {
    CarDamage& damage = truck({{1, 0.1f, 0}});
    damage.impactDirManipulator = 1;
    // Impact below and outside the vertex: the push still goes horizontally towards the root.
    damage.OnMeshForce(Vec4(1.2f, -0.1f, 0, 1));
    const Vec3 moved = vertex(0) - Vec3(1, 0.1f, 0);
    EXPECT_LT(moved.x, 0);
    EXPECT_NEAR(moved.y, 0, 1e-5f);
    EXPECT_NEAR(moved.z, 0, 1e-5f);
}

TEST_F(CarDamageTest, HitRatingFromRelativeVelocityAndContactDirection) {
    // clang-format off
    struct RateCase { Vec3 velocity; Vec3 point; Vec3 normal; float expected; };
    const RateCase cases[] = {
        //  relative velocity   contact        normal        force
        {   {0, -100, 0},       {0, -1, 0},    {0, 1, 0},    10 / 50.f },   // from above: y damped to 10
        {   {0, 0, 25},         {0, 0, 2},     {0, 0, -1},   0.5f      },   // head on at 25 m/s
        {   {0, 0, 80},         {0, 0, 2},     {0, 0, -1},   1         },   // clamped
        {   {0, 0, 25},         {0, 0, 2},     {0, 0, 1},    0         },   // normal pointing away
        {   {30, 0, 0},         {0, 0, 2},     {-0.6f, 0, -0.8f}, 30 * 0.8f / 50 },   // glancing
    };
    // clang-format on
    CarDamage& damage = truck({{0, 0, 0}});
    for (const RateCase& c : cases) {
        Collision hit;
        hit.relativeVelocity = c.velocity;
        hit.contacts.push_back({c.point, c.normal, 0});
        EXPECT_NEAR(damage.rateHit(hit), c.expected, 1e-4f);
    }
    EXPECT_EQ(damage.rateHit(Collision{}), 0) << "no contact, no damage";
}

TEST_F(CarDamageTest, OnlyListedPartsAreDented) {
    SceneObject& root = scene().createObject("Truck");
    auto makePart = [&](const char* name) {
        auto& f = scene().createObject(name, &root).addComponent<MeshFilter>();
        auto mesh = std::make_shared<Mesh>();
        mesh->setVertices({{0, 0, 0.1f}});
        f.setSharedMesh(mesh);
        return &f;
    };
    MeshFilter* listed = makePart("Door");
    MeshFilter* other = makePart("Roof");
    auto& damage = root.addComponent<CarDamage>();
    damage.dentedParts = {listed};
    step();
    damage.OnMeshForce(Vec3(0), 1);
    EXPECT_GT(listed->mesh()->positionData()[0].z, 0.5f);
    EXPECT_FALSE(other->hasInstance()) << "unlisted parts are left alone";
}

TEST(SlerpVector, TurnsByAFractionOfTheAngle) {
    const Vec3 half = slerpVector({2, 0, 0}, {0, 0, 4}, 0.5f);
    EXPECT_NEAR(glm::length(half), 3, 1e-4f);
    EXPECT_NEAR(half.x, half.z, 1e-4f);
    EXPECT_EQ(slerpVector({0, 0, 0}, {0, 0, 0}, 0.5f), Vec3(0));
    EXPECT_NEAR(glm::length(slerpVector({1, 0, 0}, {-1, 0, 0}, 0.5f)), 1, 1e-4f);
}

} // namespace
} // namespace nj
