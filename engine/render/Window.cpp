#include "engine/render/Window.h"

#include "engine/core/Application.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Gl.h"
#include "engine/render/GlDriverPin.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace nj {

void Window::becomeTheDisplay() {
    Display::setFactory([](const DisplayOptions& o) -> std::unique_ptr<Display> { return Window::open(o); });
}

namespace {

Key keyOf(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Return;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default: return Key::Other;
    }
}

/// A controller button the game knows, or Key::Other.
Key padKeyOf(std::uint8_t button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::GamepadA;
    case SDL_CONTROLLER_BUTTON_B: return Key::GamepadB;
    case SDL_CONTROLLER_BUTTON_START: return Key::GamepadStart;
    default: return Key::Other;
    }
}

/// Tries desktop GL 3.3 core first, then OpenGL ES 3.0 (in a browser, WebGL 2, only that).
SDL_GLContext createContext(SDL_Window* window, bool& es) {
#ifndef __EMSCRIPTEN__
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    if (SDL_GLContext c = SDL_GL_CreateContext(window)) {
        es = false;
        return c;
    }
#endif
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    es = true;
    return SDL_GL_CreateContext(window);
}

constexpr Uint32 oldestEventMs = 1000; ///< a stamp older than this is not believed: taken as now

/// When an event happened on the real-time clock. Events are polled just before the frame that
/// handles them, whose start is the real-time clock's "now"; SDL stamps each one with its ticks
/// (ms), so its age is told back from that start.
double eventTime(const SDL_Event& e) {
    const double frameStart = Time::unscaledTime() + Time::unscaledDeltaTime();
    const Uint32 now = SDL_GetTicks();
    // Unsigned, so ticks that wrapped after 49 days still give the age; a stamp from the future
    // wraps huge and is not believed either.
    const Uint32 age = now - e.common.timestamp;
    return frameStart - (age > oldestEventMs ? 0 : age) / 1000.0;
}

/// Whether the device is a touch screen, so its prompts say TAP before the first press.
#ifdef __EMSCRIPTEN__
EM_JS(int, coarsePointer, (), { return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0; });
bool touchScreen() { return coarsePointer() != 0; }
#else
bool touchScreen() { return false; } // a desktop plays by keys, mouse and controller first
#endif

} // namespace

std::unique_ptr<Window> Window::open(const DisplayOptions& o) {
    if (o.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error("window: no video: ", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A depth buffer: at the window's resolution the 3D scene is drawn straight into it (SceneTarget).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | (o.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas; its pixels are the device's, not CSS pixels.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    std::unique_ptr<Window> w(new Window());
    bool es = false;
    // One sample a pixel: multisampling would cost every sample (SceneTarget).
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    const std::string& title = o.title.empty() ? Application::name().title : o.title;
    w->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (w->window_) w->context_ = createContext(w->window_, es);
    if (!w->context_) {
        Log::error("window: cannot open ", o.width, " x ", o.height,
                   " with OpenGL 3.3 or OpenGL ES 3.0: ", SDL_GetError());
        return nullptr; // ~Window shuts SDL's video down
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    keepGlDriverLoaded();
    w->offscreen_ = o.offscreen;
    // Vsync where the display gives it; the main loop's frame cap covers the rest.
    if (!o.offscreen && SDL_GL_SetSwapInterval(1) != 0)
        Log::info("window: no vsync, frames are paced by the frame cap");
    if (o.offscreen) SDL_GL_SetSwapInterval(0);
    GlContext::setEs(es);
    GlContext::setCurrent(true);
    // The size the window got, which in a browser is the page's canvas, not the one asked for.
    int shownWidth = 0, shownHeight = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(w->window_, &shownWidth, &shownHeight);
    SDL_GL_GetDrawableSize(w->window_, &pixelWidth, &pixelHeight);
    Log::info("window: ", shownWidth, " x ", shownHeight,
              pixelWidth != shownWidth
                  ? " (" + std::to_string(pixelWidth) + " x " + std::to_string(pixelHeight) + " pixels)"
                  : std::string(),
              (o.offscreen ? " offscreen" : ""), ", ", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    w->renderer_ = std::make_unique<Renderer>();
    if (!w->renderer_->valid()) {
        Log::error("window: the renderer's shaders do not build on this GPU");
        return nullptr;
    }
    // Controllers are optional: without the subsystem the game plays by touch, mouse and keys.
    // Those already plugged in arrive as device-added events on the first poll.
    w->padsStarted_ = !o.offscreen && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    int width = 0, height = 0;
    SDL_GetWindowSize(w->window_, &width, &height);
    Input::setScreenSize({float(width), float(height)});
    Input::setTouchPlayer(touchScreen());
    Window* self = w.get();
    // The interface's quads are gathered first; the 3D scene is drawn once they are all known,
    // leaving out what they cover, and they go over it.
    w->drawHook_ = FrameHooks::add(
        FramePhase::Render, [self](Scene&) { self->renderer_->overlay().beginFrame(self->pixels()); },
        Draw2D::sceneOrder);
    w->flushHook_ = FrameHooks::add(
        FramePhase::Render,
        [self](Scene& scene) {
            self->renderer_->setQuality(self->quality_ == GraphicsQuality::Auto ? self->scaler_.quality()
                                                                                : fixedQuality(self->quality_));
            self->renderer_->drawScene(scene, self->pixels());
            self->renderer_->overlay().flush();
        },
        Draw2D::flushOrder);
    w->warmUpHook_ = FrameHooks::add(FramePhase::WarmUp, [self](Scene& scene) {
        // Under "auto" the scene may be drawn with or without clouds at the floor's scale.
        const RenderQuality fixed[] = {fixedQuality(self->quality_)};
        const RenderQuality floor = {ResolutionScaler::scales.back(), Effects::Full};
        const RenderQuality anyLook[] = {self->scaler_.quality(), floor, {floor.scale, Effects::Reduced}};
        self->renderer_->warmUp(scene, self->pixels(),
                                self->quality_ == GraphicsQuality::Auto ? std::span<const RenderQuality>(anyLook)
                                                                        : std::span<const RenderQuality>(fixed));
    });
    return w;
}

Window::~Window() {
    if (renderer_ && renderer_->framesDrawn() > 0) {
        // What drawing cost, for comparing builds: per frame means over the whole run.
        const FrameStats& t = renderer_->totals();
        const double n = double(renderer_->framesDrawn());
        Log::info("render: ", renderer_->framesDrawn(), " frames drawn, a frame ", double(t.drawCalls) / n,
                  " draw calls, ", double(t.triangles) / n, " triangles, ", double(t.shadowCasters) / n,
                  " shadow casters drawn");
    }
    if (drawHook_) FrameHooks::remove(drawHook_);
    if (flushHook_) FrameHooks::remove(flushHook_);
    if (warmUpHook_) FrameHooks::remove(warmUpHook_);
    renderer_.reset();
    if (context_) {
        GlContext::collect();
        GlContext::setCurrent(false);
        SDL_GL_DeleteContext(context_);
    }
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::pixels() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

int Window::pointerId(std::int64_t finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    // The lowest finger index not in use, so ids stay small and stable while a finger is down.
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [f, used] : fingers_) taken = taken || used == id;
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

bool Window::handle(const SDL_Event& e) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const double at = eventTime(e);
    switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Input::setScreenSize({float(e.window.data1), float(e.window.data2)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; SDL's copies of them as mouse clicks are dropped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        Input::pushPointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                            {float(e.button.x), float(e.button.y)},
                            0,
                            at});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::pushPointer({PointerEvent::Kind::Move, {float(e.motion.x), float(e.motion.y)}, 0, at});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        const auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                          : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                   : PointerEvent::Kind::Move;
        const int id = pointerId(std::int64_t(e.tfinger.fingerId));
        Input::pushPointer({kind, {e.tfinger.x * float(width), e.tfinger.y * float(height)}, id, at});
        if (kind == PointerEvent::Kind::Up) fingers_.erase(std::int64_t(e.tfinger.fingerId));
        break;
    }
    case SDL_KEYDOWN:
        if (!e.key.repeat) Input::pushKeyDown(keyOf(e.key.keysym.sym), at);
        break;
    case SDL_KEYUP: Input::pushKeyUp(keyOf(e.key.keysym.sym)); break;
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
            pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN: Input::pushKeyDown(padKeyOf(e.cbutton.button), at); break;
    case SDL_CONTROLLERBUTTONUP: Input::pushKeyUp(padKeyOf(e.cbutton.button)); break;
    default: break;
    }
    return true;
}

bool Window::pollEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) open = handle(e) && open;
    return open;
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
    // Nothing waits for an offscreen swap: without this the driver queues frames without end
    // and a long screenshot run's memory grows with them.
    if (offscreen_) glFinish();
    // A scene built ahead is readied while this one shows, so the switch to it uploads nothing.
    if (Scene* next = SceneManager::builtAhead(); next && next != warmed_) {
        FrameHooks::run(FramePhase::WarmUp, *next);
        warmed_ = next;
    }
}

void Window::prepare() { renderer_->prepare(); }

bool Window::saveScreenshot(const std::filesystem::path& file) { return renderer_->saveScreenshot(file, pixels()); }

void Window::setQuality(GraphicsQuality quality) {
    // A player who picks "auto" again starts it from the full look, as at start-up.
    if (quality != quality_ && quality == GraphicsQuality::Auto) scaler_.reset();
    quality_ = quality;
}

void Window::frameTook(double busy, double budget) {
    // Only frames that drew the 3D tell what its scale costs: a menu's or a loading screen's do not.
    const long drawn = renderer_->framesDrawn();
    const bool drewScene = drawn != scenesDrawn_;
    scenesDrawn_ = drawn;
    if (quality_ != GraphicsQuality::Auto || !drewScene) return;
    const RenderQuality before = scaler_.quality();
    scaler_.frameTook(busy, budget);
    const RenderQuality after = scaler_.quality();
    if (after == before) return;
    constexpr const char* effects[] = {"every effect", "fewer effects", "the fewest effects"};
    Log::info("render: auto quality draws the 3D at ", after.scale, " with ", effects[int(after.effects)]);
}

float Window::sceneScale() const { return renderer_->lastScale(); }

DrawCounts Window::lastFrameDrawn() const { return {renderer_->stats().drawCalls, renderer_->stats().triangles}; }

} // namespace nj
