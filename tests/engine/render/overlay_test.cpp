// The interface layer's 2D drawing over the 3D frame: rounded corners, clips, alpha textures,
// and window events reaching Input.
#include "engine/core/FrameHooks.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "tests/support/SceneFixture.h"

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <optional>

namespace nj {
namespace {

// Draws a few 2D quads into a small offscreen window and reads pixels back, then feeds window
// events in by hand and looks at what Input holds. The fixture registers a render hook that calls
// `draw`, so a drawing test assigns `draw`, runs a step and only then samples the frame.
class OverlayTest : public test::SceneFixture {
protected:
    std::unique_ptr<Window> window;
    std::function<void()> draw;
    int hook = 0;
    void SetUp() override {
        DisplayOptions o;
        o.width = 200;
        o.height = 100;
        o.offscreen = true;
        window = Window::open(o);
        if (!window) GTEST_SKIP() << "no offscreen GL context on this machine";
        hook = FrameHooks::add(
            FramePhase::Render,
            [this](Scene&) {
                if (draw) draw();
            },
            Draw2D::overlayOrder);
    }
    void TearDown() override {
        // A skip in SetUp still runs TearDown, with the hook id left at 0. A registered hook has
        // to go because it captures this fixture, which ends with the test.
        if (hook) FrameHooks::remove(hook);
    }
    /// The pixel at window (x, y), y down, of the frame just drawn.
    Vec3 pixel(int x, int y) const {
        std::uint8_t p[4];
        // GL counts rows from the bottom: y = 10 in the 100-pixel-high window is row 89.
        glReadPixels(x, 99 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return Vec3(p[0], p[1], p[2]) / 255.0f;
    }
    /// Every pixel of the frame just drawn.
    std::vector<std::uint8_t> frame() const {
        std::vector<std::uint8_t> rgba(200 * 100 * 4);
        glReadPixels(0, 0, 200, 100, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
};

TEST_F(OverlayTest, RoundedQuadsClipsAndAlphaTextures) {
    const auto atlas = Texture::fromAlpha(2, 1, {255, 0}); // left texel covered, right empty
    // Without smoothing the two texels meet at a hard edge. Stretched over the 40-pixel glyph,
    // each fills 20 pixels, so x = 105 samples the covered one and x = 135 the empty one.
    atlas->setSmooth(false);
    draw = [&] {
        Quad2D button;
        button.position = {10, 10};
        button.size = {80, 80};
        button.color = {0, 1, 0, 1};
        // The corner's arc is centred on (40, 40). Pixel (12, 12) lies about 39.6 from it, beyond
        // the radius, while (12, 50) is beside the straight part of the edge.
        button.cornerRadius = 30;
        Draw2D::quad(button);
        // The clip ends at x = 150 but the quad below runs on to 200, so x = 170 tests the part
        // cut off.
        Draw2D::pushClip({100, 0, 50, 100});
        Quad2D wide;
        wide.position = {100, 10};
        wide.size = {100, 30};
        wide.color = {0, 0, 1, 1};
        Draw2D::quad(wide);
        Draw2D::popClip();
        Quad2D glyph;
        glyph.position = {100, 60};
        glyph.size = {40, 20};
        glyph.color = {1, 1, 0, 1};
        glyph.texture = atlas.get();
        Draw2D::quad(glyph);
    };
    scene();
    step();
    EXPECT_GT(pixel(50, 50).g, 0.9f) << "inside the button";
    // Outside any quad the sky shows; the same row a little further out is the reference.
    EXPECT_LT(glm::distance(pixel(12, 12), pixel(4, 12)), 0.05f) << "the rounded corner is cut away";
    EXPECT_GT(pixel(12, 50).g, 0.9f) << "the straight edge is not";
    EXPECT_GT(pixel(120, 20).b, 0.9f) << "inside the clip";
    EXPECT_GT(glm::distance(pixel(170, 20), Vec3(0, 0, 1)), 0.3f) << "outside the clip";
    EXPECT_GT(pixel(105, 70).r, 0.9f) << "covered texel tints yellow";
    EXPECT_LT(glm::distance(pixel(135, 70), pixel(160, 70)), 0.05f) << "the empty texel shows what is below";
    EXPECT_EQ(Draw2D::quadsThisFrame(), 3);
}

TEST_F(OverlayTest, WindowEventsReachInput) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 40;
    e.button.y = 30;
    EXPECT_TRUE(window->handle(e));
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    window->handle(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    // SDL gives touch positions as fractions of the window, so 0.5 becomes 100 across and 50 down.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    window->handle(e);
    // The key press adds no pointer event. The finger's SDL id 77 comes out as pointer 1, next to
    // the mouse's 0.
    ASSERT_EQ(Input::pointerEvents().size(), 2u);
    EXPECT_EQ(Input::pointerEvents()[0].position, Vec2(40, 30));
    EXPECT_EQ(Input::pointerEvents()[0].pointerId, 0);
    EXPECT_EQ(Input::pointerEvents()[1].position, Vec2(100, 50)) << "touch in window pixels";
    EXPECT_EQ(Input::pointerEvents()[1].pointerId, 1);
    EXPECT_TRUE(Input::keyPressed(Key::Escape)) << "the back key is Escape";
    EXPECT_EQ(Input::screenSize(), Vec2(200, 100));
    e = {};
    e.type = SDL_QUIT;
    EXPECT_FALSE(window->handle(e));
}

} // namespace
} // namespace nj
