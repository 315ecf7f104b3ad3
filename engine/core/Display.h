// The window the game draws into, as the main loop sees it. The renderer module provides the
// implementation (an SDL window with a GL context, or SDL's offscreen driver) and installs a
// factory; without one the game can only run headless.
#pragma once

#include "engine/core/GraphicsQuality.h"
#include "engine/core/Math.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace nj {

struct DisplayOptions {
    int width = 1280; ///< window pixels
    int height = 720;
    std::string title;      ///< empty: the application's title
    bool offscreen = false; ///< SDL's offscreen video driver: renders, shows nothing
};

/// What drawing one frame took, as the renderer counts it.
struct DrawCounts {
    int drawCalls = 0;
    int triangles = 0;
};

class Display {
public:
    virtual ~Display() = default;
    /// Feeds this frame's window events into Input. False once the player closed the window.
    virtual bool pollEvents() = 0;
    /// Shows the frame drawn since the last call.
    virtual void present() = 0;
    /// Called once the first frame is shown: readies what later frames draw with, so that the
    /// first one waits for as little as it can.
    virtual void prepare() {}
    /// Writes the last drawn frame as a PNG. False, with a log line, on failure.
    virtual bool saveScreenshot(const std::filesystem::path& file) = 0;
    /// The counts of the frame drawn last (zero before the first).
    virtual DrawCounts lastFrameDrawn() const = 0;
    /// The look the next frames are drawn with; the main loop tells it before every frame.
    virtual void setQuality(GraphicsQuality) {}
    /// A live window's frame took `busy` seconds of work (the frame cap's wait left out) where
    /// the cap allows `budget`: under "auto" the display draws later frames cheaper or richer.
    /// Fixed frames (offscreen, headless) never report, so their pictures stay repeatable.
    virtual void frameTook(double /*busy*/, double /*budget*/) {}
    /// The 3D resolution the last frame was drawn at, per window pixel along each side.
    virtual float sceneScale() const { return 1; }

    using Factory = std::function<std::unique_ptr<Display>(const DisplayOptions&)>;
    /// Installed by the renderer at start-up. create() returns nullptr without one, or when the
    /// window cannot be opened (after a log line).
    static void setFactory(Factory factory);
    static std::unique_ptr<Display> create(const DisplayOptions& options);
};

} // namespace nj
