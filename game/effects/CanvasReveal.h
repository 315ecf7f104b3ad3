// CanvasReveal (registered as "scri", its action "camtrue"): on request (from an animation event or a
// control) shows a canvas and switches off the animator on its own object, ending an intro shot.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

class CanvasReveal : public Component {
public:
    Weak<SceneObject> canvas; ///< the canvas to show

    void revealCanvas();
    static void describe(TypeInfo<CanvasReveal>& t) {
        t.field("canvas", &CanvasReveal::canvas);
        t.action("camtrue", &CanvasReveal::revealCanvas);
    }
};

} // namespace nj
