// Canvas: the root of a screen-space UI. Its children are laid out in canvas units designed for
// a 1920×1080 reference and scaled uniformly to the window so that the whole reference always
// fits: a wider window (20:9) gets more canvas width, a narrower one more height, and anchored
// elements move out to the new edges. Canvases draw after the 3D scene, lowest sortOrder first;
// the topmost canvas takes pointer presses first.
//
// Creating a canvas installs the UI's frame hooks (pointer routing in Input, drawing in Render).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Rect.h"

namespace nj {

class Canvas : public Component {
public:
    Vec2 referenceSize{1920, 1080}; ///< canvas units of the designed layout
    int sortOrder = 0;              ///< draw and press order between canvases; higher is on top

    /// Window pixels per canvas unit for a window of `screen` pixels.
    float scaleFor(Vec2 screen) const;
    /// The canvas rectangle, in canvas units, for a window of `screen` pixels.
    Rect rectFor(Vec2 screen) const;

    void awake() override;

    static void describe(TypeInfo<Canvas>& t);
};

} // namespace nj
