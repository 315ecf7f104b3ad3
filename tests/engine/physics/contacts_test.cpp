// Collision and trigger reports: once per entry, to both sides, after the step, with contacts,
// impulse and relative velocity.
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsScene.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace nj {
namespace {

using test::PhysicsScene;

struct Report {
    std::string receiver, other;
    bool trigger;
    Collision collision;
};
std::vector<Report> reports;

class Listener : public Component {
public:
    void onCollisionEnter(const Collision& c) override {
        reports.push_back({object().name(), c.object->name(), false, c});
    }
    void onTriggerEnter(Collider& other) override {
        reports.push_back({object().name(), other.object().name(), true, {}});
    }
};

class ContactsTest : public PhysicsScene {
protected:
    ContactsTest() { reports.clear(); }
    std::vector<Report> from(const std::string& receiver) const {
        std::vector<Report> out;
        for (const Report& r : reports)
            if (r.receiver == receiver) out.push_back(r);
        return out;
    }
};

TEST_F(ContactsTest, LandingReportsOnceToBothSidesWithContactsImpulseAndVelocity) {
    ground().addComponent<Listener>();
    RigidBody& crate = box("Crate", {0, 2.5f, 0}, 10);
    crate.object().addComponent<Listener>();
    steps(100); // lands, bounces a little, rests
    auto mine = from("Crate");
    auto theirs = from("Ground");
    ASSERT_EQ(mine.size(), 1u);
    ASSERT_EQ(theirs.size(), 1u);
    const Collision& c = mine[0].collision;
    EXPECT_EQ(mine[0].other, "Ground");
    EXPECT_EQ(c.rigidBody, nullptr) << "the ground is static";
    EXPECT_EQ(c.thisCollider, crate.object().getComponent<Collider>());
    ASSERT_FALSE(c.contacts.empty());
    for (const ContactPoint& p : c.contacts) {
        EXPECT_NEAR(p.point.y, 0, 0.05f);
        EXPECT_GT(p.normal.y, 0.99f) << "from the ground towards the crate";
    }
    // Fell 2 m: about 6.3 m/s down; the ground stopped it with about m x v upwards.
    EXPECT_NEAR(c.relativeVelocity.y, -6.3f, 0.3f);
    EXPECT_GT(c.impulse.y, 10 * 4.0f);
    const Collision& g = theirs[0].collision;
    EXPECT_EQ(g.rigidBody, &crate);
    EXPECT_LT(g.contacts[0].normal.y, -0.99f);
    EXPECT_NEAR(g.impulse.y, -c.impulse.y, 1e-3f);
    EXPECT_NEAR(g.relativeVelocity.y, -c.relativeVelocity.y, 1e-3f);
}

TEST_F(ContactsTest, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    ground();
    RigidBody& truck = box("Truck", {0, 3, 0}, 100);
    truck.object().addComponent<Listener>();
    SceneObject& bumper = scene().createObject("Bumper", &truck.object());
    bumper.transform().setLocalPosition({0, -1, 0});
    bumper.addComponent<SphereCollider>().radius = 0.4f;
    bumper.addComponent<Listener>();
    steps(60);
    ASSERT_FALSE(from("Bumper").empty());
    EXPECT_EQ(from("Bumper")[0].collision.thisCollider, bumper.getComponent<Collider>());
    // The body hears its bumper's entry (and its own box's, once that lands too).
    bool heardBumper = false;
    for (const Report& r : from("Truck")) heardBumper |= r.collision.thisCollider == bumper.getComponent<Collider>();
    EXPECT_TRUE(heardBumper);
}

TEST_F(ContactsTest, TriggerEntryFiresOncePerEntryOnBothSides) {
    world().setGravity({0, 0, 0});
    SceneObject& gate = scene().createObject("Gate");
    auto& zone = gate.addComponent<BoxCollider>();
    zone.isTrigger = true;
    zone.size = {2, 2, 2};
    zone.shapeChanged();
    gate.addComponent<Listener>();
    RigidBody& ball = box("Ball", {0, 0, -5}, 1, {0.5f, 0.5f, 0.5f});
    ball.object().addComponent<Listener>();

    // clang-format off
    struct Leg { Vec3 velocity; int steps; int entriesAfter; };
    const Leg legs[] = {
        //  velocity       steps  entries each side so far
        {   {0, 0, 5},     80,    1 },   // through the gate and out the far side
        {   {0, 0, 0},     20,    1 },   // standing outside: nothing new
        {   {0, 0, -5},    40,    2 },   // back in: a second entry
        {   {0, 0, 0},     40,    2 },   // staying inside reports nothing more
    };
    // clang-format on
    for (const Leg& leg : legs) {
        ball.setVelocity(leg.velocity);
        steps(leg.steps);
        EXPECT_EQ(from("Gate").size(), static_cast<std::size_t>(leg.entriesAfter));
        EXPECT_EQ(from("Ball").size(), static_cast<std::size_t>(leg.entriesAfter));
    }
    EXPECT_TRUE(from("Gate")[0].trigger);
    EXPECT_EQ(from("Gate")[0].other, "Ball");
    EXPECT_EQ(from("Ball")[0].other, "Gate");
    EXPECT_NEAR(glm::length(ball.velocity()), 0, 1e-5f) << "a trigger does not push";
}

TEST_F(ContactsTest, OverlappingTriggersDoNotReportEachOther) {
    // A body carrying a wide sensor zone drives into a gate zone: the two zones overlap long
    // before the body's own box reaches the gate, and only that box is reported.
    world().setGravity({0, 0, 0});
    SceneObject& gate = scene().createObject("Gate");
    auto& zone = gate.addComponent<BoxCollider>();
    zone.isTrigger = true;
    zone.size = {2, 2, 2};
    zone.shapeChanged();
    gate.addComponent<Listener>();
    RigidBody& truck = box("Truck", {0, 0, -3.5f}, 1, {0.5f, 0.5f, 0.5f});
    truck.object().addComponent<Listener>();
    SceneObject& sensor = scene().createObject("Sensor", &truck.object());
    auto& wide = sensor.addComponent<BoxCollider>();
    wide.isTrigger = true;
    wide.size = {6, 6, 6};
    wide.shapeChanged();
    sensor.addComponent<Listener>();

    steps(20); // the zones overlap by half a metre, the box is 2.25 m short of the gate
    EXPECT_TRUE(reports.empty()) << reports.size() << " reports, first to " << reports.front().receiver;
    truck.setVelocity({0, 0, 5});
    steps(30);
    ASSERT_EQ(from("Gate").size(), 1u);
    EXPECT_EQ(from("Gate")[0].other, "Truck");
    EXPECT_TRUE(from("Sensor").empty());
}

TEST_F(ContactsTest, DisabledColliderLeavesTheWorldAndReentersAfresh) {
    ground().addComponent<Listener>();
    RigidBody& crate = box("Crate", {0, 0.5f, 0}, 5);
    steps(10);
    ASSERT_EQ(from("Ground").size(), 1u);
    crate.object().setActive(false);
    steps(5);
    crate.object().setActive(true);
    steps(10);
    EXPECT_EQ(from("Ground").size(), 2u);
}

TEST_F(ContactsTest, StaticTriangleMeshCarriesABodyAndTakesANewShape) {
    SceneObject& floor = scene().createObject("Floor");
    auto& mesh = floor.addComponent<MeshCollider>();
    // Two triangles, a 20 x 20 square at y = 0, wound to face up.
    mesh.setMesh({{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}}, {0, 1, 2, 0, 2, 3});
    RigidBody& crate = box("Crate", {0, 2, 0}, 5);
    steps(100);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    // A dented floor: the same square lowered by a metre.
    mesh.setMesh({{-10, -1, -10}, {-10, -1, 10}, {10, -1, 10}, {10, -1, -10}}, {0, 1, 2, 0, 2, 3});
    steps(100);
    EXPECT_NEAR(crate.transform().position().y, -0.5f, 0.05f);
}

TEST_F(ContactsTest, DentInsideTheMeshBoundsIsFeltWhereItIs) {
    // A 3 x 3 grid 20 m across; one corner already low, so a dent in the middle stays inside
    // the box the shape's tree was built for.
    std::vector<Vec3> grid;
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x) grid.emplace_back(-10 + 10 * x, x == 0 && z == 0 ? -1.0f : 0.0f, -10 + 10 * z);
    std::vector<std::uint32_t> cells;
    for (std::uint32_t z = 0; z < 2; ++z)
        for (std::uint32_t x = 0; x < 2; ++x) {
            const std::uint32_t a = z * 3 + x;
            cells.insert(cells.end(), {a, a + 3, a + 4, a, a + 4, a + 1});
        }
    SceneObject& floor = scene().createObject("Floor");
    auto& mesh = floor.addComponent<MeshCollider>();
    mesh.setMesh(grid, cells);
    grid[4].y = -0.8f; // the dent
    mesh.setMesh(grid, cells);
    SceneObject& ball = scene().createObject("Ball");
    ball.transform().setPosition({0, 2, 0});
    ball.addComponent<SphereCollider>().radius = 0.25f;
    ball.addComponent<RigidBody>();
    steps(150);
    EXPECT_LT(ball.transform().position().y, -0.3f) << "rests down in the dent";
    EXPECT_GT(ball.transform().position().y, -0.8f) << "on the surface, not through it";
}

TEST_F(ContactsTest, ConvexMeshOnAMovingBodyCollides) {
    ground();
    SceneObject& rock = scene().createObject("Rock");
    rock.transform().setPosition({0, 3, 0});
    auto& hull = rock.addComponent<MeshCollider>();
    hull.convex = true;
    // A tetrahedron standing on a 1 m x 1 m base.
    hull.setMesh({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}, {0, 1, 0}}, {0, 1, 2, 0, 3, 1, 1, 3, 2, 2, 3, 0});
    rock.addComponent<RigidBody>().setMass(3);
    steps(150);
    EXPECT_NEAR(rock.transform().position().y, 0, 0.06f);
}

TEST_F(ContactsTest, BrokenMeshTrianglesAreDroppedNotRead) {
    SceneObject& floor = scene().createObject("Floor");
    auto& mesh = floor.addComponent<MeshCollider>();
    mesh.setMesh({{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}}, {0, 1, 2, 0, 2, 99, 1});
    EXPECT_EQ(mesh.triangles().size(), 3u);
}

} // namespace
} // namespace nj
