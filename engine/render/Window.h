// Window: the game's SDL window with its OpenGL context (3.3 core, or OpenGL ES 3.0 where that
// is all there is), or the same through SDL's offscreen driver for screenshots without a
// display. It feeds Input with mouse, touch, keys, game controllers' buttons (SDL's game
// controller mapping: A, B, Start) and the window size, and owns the renderer,
// whose drawing runs in the Render phase of each frame while the window is open.
//
// The app opens it through Display::create() and never names this module: render::registerTypes()
// makes the window the display at start-up (becomeTheDisplay()).
#pragma once

#include "engine/core/Display.h"
#include "engine/render/ResolutionScaler.h"

#include <cstdint>
#include <map>
#include <memory>

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace nj {

class Renderer;
class Scene;

class Window : public Display {
public:
    /// nullptr, with a log line, when SDL, the window or the GL context cannot be had.
    static std::unique_ptr<Window> open(const DisplayOptions& options);
    /// Makes Display::create() open a Window.
    static void becomeTheDisplay();
    ~Window() override;

    bool pollEvents() override;
    void present() override;
    void prepare() override;
    bool saveScreenshot(const std::filesystem::path& file) override;
    DrawCounts lastFrameDrawn() const override;
    void setQuality(GraphicsQuality quality) override;
    void frameTook(double busy, double budget) override;
    float sceneScale() const override;

    /// Drawable size in pixels.
    glm::ivec2 pixels() const;
    Renderer& renderer() { return *renderer_; }
    /// Feeds one SDL event into Input; false for a quit request (tests feed synthetic events).
    bool handle(const SDL_Event& event);

private:
    Window() = default;
    int pointerId(std::int64_t finger);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    int drawHook_ = 0, flushHook_ = 0, warmUpHook_ = 0;
    std::map<std::int64_t, int> fingers_;
    std::map<std::int32_t, _SDL_GameController*> pads_; ///< open controllers by joystick instance id
    bool padsStarted_ = false;
    bool offscreen_ = false;
    GraphicsQuality quality_ = GraphicsQuality::Auto;
    ResolutionScaler scaler_;       ///< the 3D look under "auto"
    long scenesDrawn_ = 0;          ///< the renderer's frames with a 3D scene, at the last frameTook()
    const Scene* warmed_ = nullptr; ///< the scene built ahead that the renderer readied last
};

} // namespace nj
