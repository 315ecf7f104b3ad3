// The frame as the player sees it, through SDL's offscreen driver: a sky that darkens upwards
// and a red box in the middle of the view, read back from the screenshot file.
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestPaths.h"

#include <stb/stb_image.h>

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

TEST_F(ScreenshotTest, SkyGradientAndRedBoxShowInTheSavedFrame) {
    Scene& s = scene();
    SceneObject& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 1.5f, -6});
    cam.addComponent<Camera>();
    SceneObject& box = s.createObject("Box");
    box.transform().setPosition({0, 1.5f, 0});
    box.addComponent<MeshFilter>().setSharedMesh(primitives::box({1.5f, 1.5f, 1.5f}));
    auto red = std::make_shared<Material>();
    red->color = {0.85f, 0.1f, 0.08f, 1};
    box.addComponent<MeshRenderer>().setSharedMaterial(red);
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

} // namespace
} // namespace nj
