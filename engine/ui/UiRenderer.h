// UiRenderer: draws the UI's draw list through the render module's 2D drawing, in the Render
// phase after the 3D scene; in the WarmUp phase it packs a scene's sprites before it opens.
// Without a render module (headless builds) it draws nothing.
#pragma once

namespace nj {

class UiRenderer {
public:
    /// Adds the Render and WarmUp hooks once (UiSystem::install calls it).
    static void install();
};

} // namespace nj
