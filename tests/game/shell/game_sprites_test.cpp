// The game's pictures: every sprite draws a square picture with both ink and empty space.
#include "engine/platform/RgbaImage.h"
#include "engine/ui/SpriteLibrary.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(GameSprites, EachHasInkAndEmptySpace) {
    ASSERT_FALSE(SpriteLibrary::names().empty());
    for (std::string_view name : SpriteLibrary::names()) {
        const RgbaImage* image = SpriteLibrary::find(name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->width, image->height) << name;
        double alpha = 0;
        for (std::size_t i = 3; i < image->pixels.size(); i += 4) alpha += image->pixels[i] / 255.0;
        const double covered = alpha / (image->width * image->height);
        EXPECT_GT(covered, 0.04) << name;
        EXPECT_LT(covered, 0.9) << name;
        EXPECT_EQ(SpriteLibrary::find(name), image) << "made once";
    }
    EXPECT_FALSE(SpriteLibrary::find("no-such-sprite"));
}

} // namespace
} // namespace nj
