// Static batches: renderers at rest sharing a material and a cell are drawn as one mesh in world
// space (and their casters as one more); a renderer that moves, changes or leaves is out of its
// batch that very frame, and what rests only a moment waits longer each time.
#include "engine/render/StaticBatches.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/SceneFixture.h"

namespace nj {
namespace {

class StaticBatchesTest : public test::SceneFixtureWith<render::registerTypes> {
protected:
    MeshRenderer& add(const char* name, Vec3 at, const MaterialPtr& material) {
        SceneObject& o = scene().createObject(name);
        o.transform().setLocalPosition(at);
        o.addComponent<MeshFilter>().setSharedMesh(primitives::box({1, 1, 1}));
        auto& r = o.addComponent<MeshRenderer>();
        r.setSharedMaterial(material);
        list.push_back(&r);
        return r;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) batches.update(list, &scene());
    }
    std::vector<MeshRenderer*> list;
    StaticBatches batches;
    MaterialPtr paint = std::make_shared<Material>();
};

TEST_F(StaticBatchesTest, RenderersAtRestShareOneMeshInWorldSpace) {
    MeshRenderer& a = add("A", {0, 0, 0}, paint);
    MeshRenderer& b = add("B", {10, 0, 0}, paint);
    frames(StaticBatches::restFrames);
    EXPECT_FALSE(batches.batched(&a)) << "not before they have rested (from the frame after the first)";
    frames(1);
    ASSERT_EQ(batches.batches().size(), 1u);
    const StaticBatches::Batch& batch = *batches.batches().front();
    EXPECT_TRUE(batches.batched(&a) && batches.batched(&b));
    EXPECT_EQ(batch.material, paint);
    EXPECT_EQ(batch.mesh->triangleCount(), 24u);
    EXPECT_EQ(batch.mesh->bounds().min, Vec3(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(batch.mesh->bounds().max, Vec3(10.5f, 0.5f, 0.5f));
    ASSERT_EQ(batches.casters().size(), 1u);
    EXPECT_EQ(batches.casters().front()->mesh->triangleCount(), 24u);
}

TEST_F(StaticBatchesTest, OnlyLikeSolidRenderersInOneCellJoin) {
    auto glass = std::make_shared<Material>();
    glass->transparent = true;
    MeshRenderer& a = add("A", {0, 0, 0}, paint);
    MeshRenderer& other = add("OtherPaint", {1, 0, 0}, std::make_shared<Material>());
    MeshRenderer& blended = add("Glass", {2, 0, 0}, glass);
    MeshRenderer& far = add("Far", {StaticBatches::cellSize * 3, 0, 0}, paint);
    MeshRenderer& two = add("TwoMaterials", {3, 0, 0}, paint);
    two.setSharedMaterials({paint, paint});
    frames(StaticBatches::restFrames + 1);
    // Each is alone of its kind in its cell: a batch of one would save nothing.
    for (MeshRenderer* r : {&a, &other, &blended, &far, &two}) EXPECT_FALSE(batches.batched(r)) << r->object().name();
    EXPECT_TRUE(batches.batches().empty());
}

TEST_F(StaticBatchesTest, AMoverLeavesItsBatchTheFrameItMoves) {
    MeshRenderer& a = add("A", {0, 0, 0}, paint);
    MeshRenderer& b = add("B", {2, 0, 0}, paint);
    MeshRenderer& c = add("C", {4, 0, 0}, paint);
    frames(StaticBatches::restFrames + 1);
    ASSERT_TRUE(batches.batched(&c));
    const auto before = batches.generation();
    c.transform().setLocalPosition({5, 0, 0});
    frames(1);
    EXPECT_FALSE(batches.batched(&c));
    EXPECT_TRUE(batches.batched(&a) && batches.batched(&b));
    EXPECT_EQ(batches.batches().front()->mesh->triangleCount(), 24u) << "made again without the mover";
    EXPECT_GT(batches.generation(), before);
    // Having moved after it rested, it waits four times as long before it joins again.
    frames(StaticBatches::restFrames * 4 - 1);
    EXPECT_FALSE(batches.batched(&c));
    frames(1);
    EXPECT_TRUE(batches.batched(&c));
}

TEST_F(StaticBatchesTest, ARendererThatLeavesTheListLeavesItsBatch) {
    MeshRenderer& a = add("A", {0, 0, 0}, paint);
    add("B", {2, 0, 0}, paint);
    frames(StaticBatches::restFrames + 1);
    ASSERT_TRUE(batches.batched(&a));
    list.pop_back();
    frames(1);
    EXPECT_FALSE(batches.batched(&a)) << "one left alone draws on its own";
    EXPECT_TRUE(batches.batches().empty());
    EXPECT_TRUE(batches.casters().empty());
}

} // namespace
} // namespace nj
