// The sprite library: a name added once is drawn once, on first use, and a scene naming an
// unknown sprite fails to load, naming the field.
#include "engine/core/Content.h"
#include "engine/platform/RgbaImage.h"
#include "engine/scene/SceneReader.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace nj {
namespace {

RgbaImage square() {
    RgbaImage image;
    image.width = image.height = 4;
    image.pixels.assign(4 * 4 * 4, 255);
    return image;
}

TEST(SpriteLibraryTest, DrawsEachAddedNameOnceOnFirstUse) {
    SpriteLibrary::add("test-square", square);
    SpriteLibrary::add("test-square", [] { return RgbaImage{}; }); // the first painter stays
    EXPECT_TRUE(SpriteLibrary::has("test-square"));
    const RgbaImage* image = SpriteLibrary::find("test-square");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(SpriteLibrary::find("test-square"), image) << "made once";
    const auto names = SpriteLibrary::names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "test-square"), 1);
    EXPECT_FALSE(SpriteLibrary::has("no-such-sprite"));
    EXPECT_FALSE(SpriteLibrary::find("no-such-sprite"));
}

TEST(SpriteLibraryTest, UnknownSpriteInASceneIsAnError) {
    ui::registerTypes();
    Content::setRoots(Content::defaultRoots());
    SceneReader reader;
    try {
        reader.buildSceneFromText(R"({ "objects": [ { "name": "A", "components": [
            { "type": "Image", "fields": { "sprite": "coins" } } ] } ] })",
                                  "scenes/T.json");
        ADD_FAILURE() << "loaded";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("fields.sprite: unknown sprite \"coins\""), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace nj
