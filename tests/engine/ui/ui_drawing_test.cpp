// The UI drawn in a real (offscreen) GL window: canvas scale and anchors reach the right pixels,
// sprites are tinted by their image's colour, text leaves ink, and later siblings cover earlier;
// atlases that grow in the middle of a frame leave what came before them right; a scene readied
// before it opens has its sprites packed already, and its first frame grows nothing.
#include "engine/core/FrameHooks.h"
#include "engine/core/Scene.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneReader.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/SceneFixture.h"

namespace nj {
namespace {

// The game paints its own pictures; a white disc stands in for its glow.
RgbaImage glow() {
    SpritePainter p(64);
    // White matters: the image's colour multiplies the sprite, so a white texel comes out as
    // exactly the tint.
    p.fill([](Vec2 q) { return sdf::circle(q, {0, 0}, 0.9f); }, Color(1, 1, 1, 1));
    return p.image();
}

// Draws scenes built from JSON into a hidden window and reads single pixels back. A test loads or
// runs a scene, calls step() to draw one frame, then samples it with pixel().
class UiDrawingTest : public test::SceneFixtureWith<render::registerTypes, ui::registerTypes> {
protected:
    // The names must be known before a scene is read, since the reader rejects an unknown sprite.
    // The constructor runs again for each test, which does no harm: a name added twice keeps its
    // first painter.
    UiDrawingTest() {
        SpriteLibrary::add("glow", glow);
        SpriteLibrary::add("poster", [] { return RgbaImage{900, 700, std::vector<std::uint8_t>(900 * 700 * 4, 255)}; });
    }
    // At that scale the canvas measures 384 / 0.2 = 1920 by 216 / 0.2 = 1080 units, which is how
    // the sizes in the scenes below turn into pixels.
    static constexpr int width = 384, height = 216; // 16:9, 0.2 pixels per canvas unit
    std::unique_ptr<Window> window;

    // The window opens here and not in the constructor because GTEST_SKIP returns from the
    // function it stands in, which a constructor does not allow. A skip here also keeps the test
    // body from running without a GL context.
    void SetUp() override {
        DisplayOptions o;
        o.width = width;
        o.height = height;
        o.offscreen = true;
        window = Window::open(o);
        if (!window) GTEST_SKIP() << "no offscreen GL context on this machine";
    }
    // Takes coordinates from the top left, as the layout does. GL counts rows from the bottom, so
    // y = 0 reads row 215. The bytes are scaled to 0..1 and alpha is dropped.
    Vec3 pixel(int x, int y) const {
        std::uint8_t p[4];
        glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return Vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

TEST_F(UiDrawingTest, ASceneReadiedBeforeItOpensHasItsSpritesPackedAndItsFirstFrameGrowsNothing) {
    // The cast is unchecked and relies on the fixture having a SceneReader as the scene source.
    // Building through it directly gives a scene that is not yet running, which load() would not.
    auto& reader = static_cast<SceneReader&>(*SceneManager::source());
    std::unique_ptr<Scene> next = reader.buildSceneFromText(R"({ "objects": [
        { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "Poster", "components": [ { "type": "RectTransform", "fields": { "size": [900, 700] } },
                                              { "type": "Image", "fields": { "sprite": "poster" } } ] } ] } ] })",
                                                            "scenes/Next.json");
    UiSystem::install();                        // as the showing scene's canvas did
    FrameHooks::run(FramePhase::WarmUp, *next); // what the window runs on a scene built ahead
    EXPECT_FALSE(next->started()) << "readying reads the scene only";
    const SpriteAtlas& atlas = SpriteAtlas::get();
    EXPECT_TRUE(atlas.uv(SpriteLibrary::find("poster"))) << "packed before the scene opens";
    // Taken after the warm-up and before the scene runs, so any packing left for the first frame
    // would show as a difference in height.
    const int atlasHeight = atlas.texture()->height();
    SceneManager::run(std::move(next));
    step();
    EXPECT_EQ(atlas.texture()->height(), atlasHeight) << "the first frame makes the atlas no taller";
    // The poster covers 180 by 140 pixels around the middle of the window, so the middle pixel
    // lies well inside it.
    EXPECT_GT(pixel(width / 2, height / 2).r, 0.9f) << "the white poster is drawn";
}

TEST_F(UiDrawingTest, ImagesSpritesAndTextLandWhereTheLayoutSays) {
    load(R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Backdrop", "components": [
            { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] } },
            { "type": "Image", "fields": { "color": "#000000" } } ] },
        { "name": "RedCorner", "components": [
            { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [400, 400] } },
            { "type": "Image", "fields": { "color": "#ff0000" } } ] },
        { "name": "BlueOverRed", "position": [200, 0, 0], "components": [
            { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [400, 400] } },
            { "type": "Image", "fields": { "color": "#0000ff" } } ] },
        { "name": "GreenCoin", "components": [
            { "type": "RectTransform", "fields": { "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [400, 400] } },
            { "type": "Image", "fields": { "sprite": "glow", "color": "#00ff00" } } ] },
        { "name": "Label", "components": [
            { "type": "RectTransform", "fields": { "size": [800, 300] } },
            { "type": "Text", "fields": { "text": "88888", "fontSize": 250, "color": "#ffffff" } } ] }
      ] } ] })");
    step();
    // Red covers columns 0 to 80. Blue is moved 200 units, or 40 pixels, and covers 40 to 120.
    // Column 10 is therefore red alone, 60 lies in both, and 130 lies in neither.
    EXPECT_GT(pixel(10, 40).r, 0.9f) << "red square: 400 units = 80 pixels from the top left";
    EXPECT_GT(pixel(60, 40).b, 0.9f) << "the later sibling covers the earlier one";
    EXPECT_LT(pixel(130, 40).b + pixel(130, 40).r, 0.1f) << "past both squares the backdrop shows";
    // The coin is pinned to the bottom right corner and is 80 pixels wide, so its centre is 40
    // pixels in from both edges.
    const Vec3 glow = pixel(width - 40, height - 40);
    EXPECT_GT(glow.g, 0.5f) << "the glow sprite's centre, tinted green";
    EXPECT_LT(glow.r + glow.b, 0.1f);
    float ink = 0;
    // The label is 800 units or 160 pixels wide and centred, so it spans columns 112 to 272. A sum
    // above 20 means that at least an eighth of that row is white.
    for (int x = 112; x < 272; ++x) ink += pixel(x, 108).r;
    EXPECT_GT(ink, 20.0f) << "the label's middle row crosses white strokes";
}

TEST_F(UiDrawingTest, AtlasesGrowingWithinAFrameKeepWhatCameBefore) {
    // The glyph atlas is shared by the whole program, so an earlier test may have grown it
    // already. Without the clear, the alphabet could find room and nothing would grow during the
    // frame.
    GlyphAtlas::get().clear(); // back to its first few shelves
    // Sibling order is the point here: the coin and label are drawn first, then the poster and
    // alphabet ask for more room in the same frame. The poster shows at only 2 by 2 pixels but
    // needs its full 900 by 700 picture packed. The alphabet lies far outside the canvas, so its
    // glyphs are added without covering the pixels sampled below.
    load(R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Backdrop", "components": [
            { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] } },
            { "type": "Image", "fields": { "color": "#000000" } } ] },
        { "name": "GreenCoin", "components": [
            { "type": "RectTransform", "fields": { "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [400, 400] } },
            { "type": "Image", "fields": { "sprite": "glow", "color": "#00ff00" } } ] },
        { "name": "Label", "components": [
            { "type": "RectTransform", "fields": { "size": [800, 300] } },
            { "type": "Text", "fields": { "text": "88888", "fontSize": 250, "color": "#ffffff" } } ] },
        { "name": "Poster", "components": [
            { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [10, 10] } },
            { "type": "Image", "fields": { "sprite": "poster", "color": "#ff0000" } } ] },
        { "name": "Alphabet", "position": [0, 50000, 0], "components": [
            { "type": "RectTransform", "fields": { "size": [200000, 3000] } },
            { "type": "Text", "fields": { "text": "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "fontSize": 2500, "color": "#ffffff" } } ] }
      ] } ] })");
    step();
    // Shows that the growth really happened; without it the label check below would prove nothing
    // about growing.
    EXPECT_GT(GlyphAtlas::get().texture()->height(), GlyphAtlas::firstHeight) << "the alphabet needed more shelves";
    const Vec3 coin = pixel(width - 40, height - 40);
    EXPECT_GT(coin.g, 0.5f) << "the glow packed before the poster still samples its own texels";
    EXPECT_LT(coin.r + coin.b, 0.1f);
    float ink = 0;
    for (int x = 112; x < 272; ++x) ink += pixel(x, 108).r;
    EXPECT_GT(ink, 20.0f) << "the label's glyphs, added before the atlas grew, still show";
}

} // namespace
} // namespace nj
