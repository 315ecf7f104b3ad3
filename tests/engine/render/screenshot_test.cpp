// The frame as the player sees it, through SDL's offscreen driver: a sky that darkens upwards,
// a red box in the middle of the view, the slanted sides of a box smoothed, read back from the
// screenshot file.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestPaths.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>

namespace nj {
namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    Vec3 at(int x, int y) const {
        const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
        return Vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
    }
};

Image readPng(const std::filesystem::path& file) {
    Image img;
    int channels = 0;
    if (stbi_uc* data = stbi_load(file.string().c_str(), &img.width, &img.height, &channels, 4)) {
        img.rgba.assign(data, data + std::size_t(img.width) * std::size_t(img.height) * 4);
        stbi_image_free(data);
    }
    return img;
}

class ScreenshotTest : public test::SceneFixture {
protected:
    std::unique_ptr<Window> window;
    void SetUp() override {
        DisplayOptions o;
        o.width = 320;
        o.height = 180;
        o.offscreen = true;
        window = Window::open(o);
        if (!window) GTEST_SKIP() << "no offscreen GL context on this machine";
    }
};

/// A camera looking along +z at a cube of `material`, `side` m across, rolled `tilt` degrees
/// (tilted, its sides cross the rows of pixels at a slant). Returns the cube's renderer.
MeshRenderer& boxInView(Scene& s, const MaterialPtr& material, float side, float tilt) {
    SceneObject& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 1.5f, -6});
    cam.addComponent<Camera>();
    SceneObject& box = s.createObject("Box");
    box.transform().setPosition({0, 1.5f, 0});
    box.transform().setEulerAngles({0, 0, tilt});
    box.addComponent<MeshFilter>().setSharedMesh(primitives::box({side, side, side}));
    auto& renderer = box.addComponent<MeshRenderer>();
    renderer.setSharedMaterial(material);
    return renderer;
}

TEST_F(ScreenshotTest, SkyGradientAndRedBoxShowInTheSavedFrame) {
    auto red = std::make_shared<Material>();
    red->color = {0.85f, 0.1f, 0.08f, 1};
    boxInView(scene(), red, 1.5f, 0);
    step();

    test::TempDir dir;
    ASSERT_TRUE(window->saveScreenshot(dir / "frame.png"));
    const Image img = readPng(dir / "frame.png");
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 180);
    const Vec3 top = img.at(20, 2), horizon = img.at(20, 88), centre = img.at(160, 90);
    EXPECT_GT(glm::distance(top, horizon), 0.1f) << "the sky is one flat colour";
    EXPECT_GT(horizon.b, top.b * 0.9f);
    EXPECT_GT(centre.r, 0.45f);
    EXPECT_LT(centre.g, centre.r * 0.5f);
    EXPECT_LT(centre.b, centre.r * 0.5f);
    EXPECT_GE(window->renderer().stats().drawCalls, 2);
    if (const char* keep = std::getenv("NJ_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(dir / "frame.png", keep, std::filesystem::copy_options::overwrite_existing);
}

TEST_F(ScreenshotTest, ASkyOfOneColourIsThatColourEverywhere) {
    // The splash's sky: the frame is cleared to it instead of drawn with the sky's shader.
    load(R"({ "environment": { "sky": { "shading": "sky", "sky": { "top": "#336699", "horizon": "#336699",
              "ground": "#336699", "sunSize": 0, "sunGlow": 0, "clouds": 0 } } }, "objects": [] })");
    step();
    test::TempDir dir;
    ASSERT_TRUE(window->saveScreenshot(dir / "frame.png"));
    const Image img = readPng(dir / "frame.png");
    for (const glm::ivec2 at : {glm::ivec2(0, 0), glm::ivec2(160, 90), glm::ivec2(319, 179)})
        EXPECT_LT(glm::distance(img.at(at.x, at.y), Vec3(0x33, 0x66, 0x99) / 255.0f), 0.01f) << at.x << ", " << at.y;
    EXPECT_EQ(window->renderer().stats().drawCalls, 0) << "no pass of the sky's shader";
}

TEST_F(ScreenshotTest, AFullSizeSceneIsDrawnAsIsAndASmallerOneFilteredUp) {
    auto red = std::make_shared<Material>();
    red->color = {0.7f, 0.05f, 0.05f, 1};
    red->shading = Shading::Unlit; // one flat colour: every in-between pixel comes from filtering
    boxInView(scene(), red, 2, 30);
    // Along each row, a pixel between two neighbours of clearly different colour that is itself
    // a blend of them lies on a softened edge.
    const auto blendedEdges = [](const Image& img) {
        int blended = 0;
        for (int y = 20; y < 160; ++y)
            for (int x = 1; x + 1 < img.width; ++x) {
                const Vec3 l = img.at(x - 1, y), c = img.at(x, y), r = img.at(x + 1, y);
                const float span = glm::distance(l, r);
                if (span < 0.3f) continue;
                const bool between = glm::distance(l, c) + glm::distance(c, r) < span * 1.1f;
                if (between && glm::distance(l, c) > span * 0.15f && glm::distance(c, r) > span * 0.15f) ++blended;
            }
        return blended;
    };
    for (const GraphicsQuality level : {GraphicsQuality::High, GraphicsQuality::Medium}) {
        SCOPED_TRACE(graphicsQualityName(level));
        window->setQuality(level);
        step();
        test::TempDir dir;
        ASSERT_TRUE(window->saveScreenshot(dir / "frame.png"));
        const Image img = readPng(dir / "frame.png");
        EXPECT_LT(glm::distance(img.at(160, 90), Vec3(0.7f, 0.05f, 0.05f)), 0.02f)
            << "the box's face is not its colour";
        if (level == GraphicsQuality::High)
            EXPECT_EQ(blendedEdges(img), 0) << "drawn straight into the window, as the rasteriser drew it";
        else
            EXPECT_GE(blendedEdges(img), 20) << "the scale-up's filter softens the box's slanted sides";
    }
}

TEST_F(ScreenshotTest, EachProgramVariantDrawsASurfaceAlike) {
    // The same surface through the plain program and the textured one (with a white texture)
    // must look the same: the variants differ only in what they leave out.
    auto plain = std::make_shared<Material>();
    plain->color = {0.2f, 0.5f, 0.8f, 1};
    auto textured = plain->clone();
    textured->texture = Texture::white();
    MeshRenderer& box = boxInView(scene(), plain, 2, 30);
    Vec3 seen[2];
    for (int i = 0; i < 2; ++i) {
        box.setSharedMaterial(i == 0 ? plain : textured);
        step();
        test::TempDir dir;
        ASSERT_TRUE(window->saveScreenshot(dir / "frame.png"));
        seen[i] = readPng(dir / "frame.png").at(160, 90);
    }
    EXPECT_LT(glm::distance(seen[0], seen[1]), 0.01f);
    EXPECT_GT(seen[0].b, seen[0].r) << "the surface lost its colour";
}

TEST(ShadowMapPatches, OverlappingRectanglesJoinAndTheRestStayApart) {
    using R = Renderer::TexelRect;
    struct Case {
        const char* what;
        std::vector<R> in;
        std::size_t out; // rectangles left
    };
    const Case cases[] = {
        {"nothing", {}, 0},
        {"empty ones dropped", {{5, 5, 5, 9}, {0, 0, 4, 4}}, 1},
        {"apart", {{0, 0, 4, 4}, {10, 10, 14, 14}}, 2},
        {"overlapping", {{0, 0, 4, 4}, {3, 3, 8, 8}}, 1},
        {"touching edges stay apart", {{0, 0, 4, 4}, {4, 0, 8, 4}}, 2},
        // The first two joined reach the third, which neither reached alone.
        {"a join reaches further", {{0, 0, 4, 4}, {3, 6, 6, 9}, {10, 0, 14, 8}, {3, 3, 11, 7}}, 1},
        {"two groups", {{0, 0, 4, 4}, {2, 2, 6, 6}, {20, 20, 24, 24}, {22, 18, 26, 22}}, 2},
    };
    for (const Case& c : cases) {
        std::vector<R> joined = c.in;
        R::joinOverlapping(joined);
        EXPECT_EQ(joined.size(), c.out) << c.what;
        for (std::size_t i = 0; i < joined.size(); ++i)
            for (std::size_t j = i + 1; j < joined.size(); ++j)
                EXPECT_FALSE(joined[i].overlaps(joined[j])) << c.what << ": rectangles " << i << " and " << j;
        // Every texel of the input is in one of the joined rectangles.
        for (const R& r : c.in) {
            if (r.empty()) continue;
            const bool covered = std::ranges::any_of(
                joined, [&](const R& j) { return j.x0 <= r.x0 && j.y0 <= r.y0 && r.x1 <= j.x1 && r.y1 <= j.y1; });
            EXPECT_TRUE(covered) << c.what;
        }
    }
}

TEST_F(ScreenshotTest, AShadowMapRedrawnInPatchesMatchesOneDrawnWhole) {
    // Ground, a sun from above and the side, a box at rest at one end and a box moving at the
    // other: while it moves only the patches under it are drawn again. Once it rests the map is
    // drawn whole; the two frames must not differ, or an old shadow was left behind.
    SceneObject& cam = scene().createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 9, -14});
    cam.transform().setEulerAngles({35, 0, 0});
    cam.addComponent<Camera>();
    SceneObject& sun = scene().createObject("Sun");
    sun.transform().setEulerAngles({60, 35, 0});
    sun.addComponent<Light>();
    auto grey = std::make_shared<Material>();
    grey->color = {0.7f, 0.7f, 0.7f, 1};
    const auto box = [&](const char* name, Vec3 at, Vec3 size) -> SceneObject& {
        SceneObject& o = scene().createObject(name);
        o.transform().setPosition(at);
        o.addComponent<MeshFilter>().setSharedMesh(primitives::box(size));
        o.addComponent<MeshRenderer>().setSharedMaterial(grey);
        return o;
    };
    box("Ground", {0, -0.1f, 0}, {40, 0.2f, 40});
    box("Resting", {-5, 1, 0}, {1.5f, 2, 1.5f});
    SceneObject& moving = box("Moving", {5, 1, 5}, {1.5f, 2, 1.5f});
    step(3); // the first frames draw the map whole

    test::TempDir dir;
    const auto frame = [&](const char* name) {
        step();
        EXPECT_TRUE(window->saveScreenshot(dir / name));
        return readPng(dir / name).rgba;
    };
    for (int i = 1; i <= 8; ++i) {
        moving.transform().setPosition({5, 1, 5 - 0.7f * float(i)});
        if (i < 8) step();
    }
    const std::vector<std::uint8_t> patched = frame("patched.png"); // the box's last step
    EXPECT_EQ(window->renderer().stats().shadowCasters, 2)
        << "the moving box and the ground under it, not the resting box";
    const std::vector<std::uint8_t> whole = frame("whole.png"); // it rests: the map is drawn whole
    EXPECT_GT(window->renderer().stats().shadowCasters, 2);
    ASSERT_EQ(patched.size(), whole.size());
    EXPECT_TRUE(patched == whole) << "a patched shadow map differs from the whole one";

    moving.getComponent<MeshRenderer>()->castShadows = false;
    EXPECT_FALSE(frame("unshadowed.png") == whole) << "the moving box cast no shadow to compare";
}

} // namespace
} // namespace nj
