// Deform: dents around every contact once the impulse is large enough, stops moving vertices
// that have strayed maxDeform, and hands the dented mesh to the mesh collider.
#include "engine/core/Scene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "game/play/Deform.h"
#include "tests/support/SceneFixture.h"

#include <gmock/gmock.h>

namespace nj {
namespace {

class DeformTest : public test::SceneFixture {
protected:
    Deform& prop(std::vector<Vec3> vertices, bool withCollider = true) {
        SceneObject& o = scene().createObject("Prop");
        auto mesh = std::make_shared<Mesh>();
        mesh->setVertices(std::move(vertices));
        o.addComponent<MeshFilter>().setSharedMesh(mesh);
        if (withCollider) o.addComponent<MeshCollider>();
        auto& d = o.addComponent<Deform>();
        step();
        return d;
    }
    static Collision hit(float impulse, std::vector<Vec3> points) {
        Collision c;
        c.impulse = {0, impulse, 0};
        for (const Vec3& p : points) c.contacts.push_back({p, {0, 1, 0}, 0});
        return c;
    }
    Vec3 vertex(Deform& d, std::size_t i) { return d.getComponent<MeshFilter>()->mesh()->positionData()[i]; }
};

TEST_F(DeformTest, ImpulseMustExceedMinDamage) {
    // clang-format off
    struct ImpulseCase { float impulse; bool dents; };
    const ImpulseCase cases[] = {
        //  impulse   dents
        {   1.0f,     false },   // exactly minDamage
        {   1.001f,   true  },
    };
    // clang-format on
    for (const ImpulseCase& c : cases) {
        Deform& d = prop({{0.5f, 0.5f, 0.5f}});
        d.onCollisionEnter(hit(c.impulse, {{0.5f, 0.5f, 0.5f}}));
        EXPECT_EQ(vertex(d, 0) != Vec3(0.5f), c.dents) << "impulse " << c.impulse;
        scene().destroy(d.object());
        step();
    }
}

TEST_F(DeformTest, DentStepComesFromTheContactCoordinatesAndStopsAtMaxDeform) {
    // A contact at (0.05, 0.05, 0.05) on a vertex there: f = 1, step = (0.05, 0.05, 0.05).
    Deform& d = prop({{0.05f, 0.05f, 0.05f}, {0.12f, 0.05f, 0.05f}});
    // clang-format off
    struct HitCase { int hits; Vec3 expected0; };
    const HitCase cases[] = {
        //  after hits   vertex 0
        {   1,           {0, 0, 0}       },   // moved 0.087 < 0.1: may move again
        {   2,           {-0.05f * (1 - 0.0866f / 0.2f), -0.05f * (1 - 0.0866f / 0.2f), -0.05f * (1 - 0.0866f / 0.2f)} },
    };
    // clang-format on
    int done = 0;
    for (const HitCase& c : cases) {
        while (done < c.hits) {
            d.onCollisionEnter(hit(5, {{0.05f, 0.05f, 0.05f}}));
            ++done;
        }
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(vertex(d, 0)[axis], c.expected0[axis], 2e-3f) << "hits " << c.hits;
    }
    // Now past maxDeform: further hits leave it where it is.
    const Vec3 settled = vertex(d, 0);
    ASSERT_GE(glm::distance(settled, Vec3(0.05f)), 0.1f);
    d.onCollisionEnter(hit(5, {{0.05f, 0.05f, 0.05f}}));
    EXPECT_EQ(vertex(d, 0), settled);
    EXPECT_EQ(d.startingVerticies[0], Vec3(0.05f)) << "the starting copy never changes";
}

TEST_F(DeformTest, NegativeContactCoordinatesDentNothingButTheMeshIsRewritten) {
    Deform& d = prop({{-0.1f, -0.1f, -0.1f}});
    auto* collider = d.getComponent<MeshCollider>();
    const std::uint64_t before = d.getComponent<MeshFilter>()->mesh()->version();
    d.onCollisionEnter(hit(5, {{-0.1f, -0.1f, -0.1f}}));
    EXPECT_EQ(vertex(d, 0), Vec3(-0.1f));
    EXPECT_GT(d.getComponent<MeshFilter>()->mesh()->version(), before);
    EXPECT_EQ(collider->vertices(), d.meshVerticies) << "the collider got the mesh";
}

TEST_F(DeformTest, LaterContactsSeeEarlierDentsAndTheColliderTakesTheDentedShape) {
    Deform& d = prop({{0.1f, 0.1f, 0.1f}});
    d.onCollisionEnter(hit(5, {{0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f}}));
    // First contact: f = 1, step 0.1 each: vertex at 0. Second: already moved 0.17: stays.
    EXPECT_NEAR(glm::length(vertex(d, 0)), 0, 1e-5f);
    EXPECT_EQ(d.getComponent<MeshCollider>()->vertices()[0], vertex(d, 0));
}

TEST_F(DeformTest, WithoutAColliderOnlyTheVisibleMeshIsDented) {
    Deform& d = prop({{0.1f, 0.1f, 0.1f}}, false);
    d.onCollisionEnter(hit(5, {{0.1f, 0.1f, 0.1f}}));
    EXPECT_NEAR(glm::length(vertex(d, 0)), 0, 1e-5f);
}

} // namespace
} // namespace nj
