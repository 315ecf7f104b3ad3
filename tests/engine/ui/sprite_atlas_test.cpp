// The sprite atlas: sprites packed the first time they are drawn, the atlas growing under them,
// pictures too big for it left to draw on their own.
#include "engine/core/Log.h"
#include "engine/ui/SpriteAtlas.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

RgbaImage solid(int width, int height, std::uint8_t shade) {
    return {width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4, shade)};
}

TEST(SpriteAtlasTest, PacksOnFirstUseGrowsAndRefusesWhatDoesNotFit) {
    // Library sprites live for the program; so do these.
    static const RgbaImage icon = solid(40, 30, 90), poster = solid(900, 700, 160), wide = solid(2000, 8, 10);
    SpriteAtlas& atlas = SpriteAtlas::get();
    EXPECT_FALSE(atlas.uv(&icon)) << "nothing is packed before it is drawn";
    ASSERT_TRUE(atlas.place(&icon));
    ASSERT_TRUE(atlas.place(&icon)) << "a second call finds it";
    const Rect before = *atlas.uv(&icon);
    const int heightBefore = atlas.texture()->height();

    ASSERT_TRUE(atlas.place(&poster));
    const int height = atlas.texture()->height();
    EXPECT_GT(height, heightBefore) << "a tall picture makes the atlas taller";
    EXPECT_LE(height, SpriteAtlas::largestHeight);
    const Rect after = *atlas.uv(&icon);
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.h * float(height), before.h * float(heightBefore)) << "the same texels, now a smaller share";

    // The icon's texels are where its place says, after the atlas grew.
    const std::vector<std::uint8_t>& texels = atlas.texture()->pixels();
    const std::size_t corner =
        (std::size_t(after.y * float(height)) * SpriteAtlas::width + std::size_t(after.x * SpriteAtlas::width)) * 4;
    EXPECT_EQ(texels[corner], 90);

    LogCapture log;
    EXPECT_FALSE(atlas.place(&wide));
    EXPECT_FALSE(atlas.place(&wide));
    EXPECT_EQ(log.count("draws on its own"), 1) << "said once";
    EXPECT_FALSE(atlas.place(nullptr));
}

} // namespace
} // namespace nj
