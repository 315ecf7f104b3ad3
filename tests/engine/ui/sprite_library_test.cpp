// The procedural sprites: every name draws a square picture with both ink and empty space, and
// a scene naming an unknown sprite fails to load, naming the field.
#include "engine/core/Content.h"
#include "engine/platform/RgbaImage.h"
#include "engine/scene/SceneReader.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiTypes.h"
#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(SpriteLibraryTest, EverySpriteHasInkAndEmptySpace) {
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

TEST(SpriteLibraryTest, UnknownSpriteInASceneIsAnError) {
    ui::registerTypes();
    Content::setRoots(Content::defaultRoots());
    SceneReader reader;
    try {
        reader.buildSceneFromText(R"({ "objects": [ { "name": "A", "components": [
            { "type": "Image", "fields": { "sprite": "coins" } } ] } ] })", "scenes/T.json");
        ADD_FAILURE() << "loaded";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("fields.sprite: unknown sprite \"coins\""), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace nj
