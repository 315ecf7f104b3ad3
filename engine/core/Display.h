// The window the game draws into, as the main loop sees it. The renderer module provides the
// implementation (an SDL window with a GL context, or SDL's offscreen driver) and installs a
// factory; without one the game can only run headless.
#pragma once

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

    using Factory = std::function<std::unique_ptr<Display>(const DisplayOptions&)>;
    /// Installed by the renderer at start-up. create() returns nullptr without one, or when the
    /// window cannot be opened (after a log line).
    static void setFactory(Factory factory);
    static std::unique_ptr<Display> create(const DisplayOptions& options);
};

} // namespace nj
