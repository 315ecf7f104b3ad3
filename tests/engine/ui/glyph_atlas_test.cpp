// The glyph atlas: as tall as its shelves need, and every glyph where it said it is.
#include "engine/core/Content.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(GlyphAtlasTest, GrowsAsShelvesFillAndKeepsEveryGlyphWhereItSaid) {
    Content::setRoots(Content::defaultRoots());
    const std::shared_ptr<Font> font = Font::load("Fonts/Lato-Black.ttf");
    if (!font) GTEST_SKIP() << "no UI font in the build";
    GlyphAtlas& atlas = GlyphAtlas::get();
    atlas.clear();
    EXPECT_EQ(atlas.texture()->height(), GlyphAtlas::firstHeight) << "a few shelves to start with";
    const GlyphAtlas::Glyph first = atlas.glyph(*font, 300, 'A');
    for (std::uint32_t c = 'B'; c <= 'Z'; ++c) atlas.glyph(*font, 300, c);
    const int height = atlas.texture()->height();
    EXPECT_GT(height, GlyphAtlas::firstHeight) << "26 letters of 300 pixels take more shelves";
    EXPECT_LE(height, GlyphAtlas::largestHeight);

    // The first glyph's texels are still its coverage after the atlas grew under it.
    const Font::Bitmap a = font->rasterize('A', 300);
    const std::vector<std::uint8_t>& texels = atlas.texture()->pixels();
    ASSERT_EQ(first.texels.w, float(a.width));
    bool same = true;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            same = same && texels[std::size_t(int(first.texels.y) + y) * GlyphAtlas::width +
                                  std::size_t(int(first.texels.x) + x)] == a.alpha[std::size_t(y * a.width + x)];
    EXPECT_TRUE(same);
    const Rect uv = atlas.uv(first.texels);
    EXPECT_FLOAT_EQ(uv.h, first.texels.h / float(height)) << "0..1 of the atlas as it is now";
    EXPECT_EQ(atlas.glyph(*font, 300, ' ').texels.w, 0) << "blank glyphs take no room";
    atlas.clear();
    EXPECT_EQ(atlas.texture()->height(), GlyphAtlas::firstHeight);
}

} // namespace
} // namespace nj
