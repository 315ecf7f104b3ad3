// scri: on request (camtrue, from an animation event or a control), shows a canvas and
// switches off the animator on its own object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

class scri : public Component {
public:
    Weak<SceneObject> canvas; ///< the canvas to show

    void camtrue();
    static void describe(TypeInfo<scri>& t) {
        t.field("canvas", &scri::canvas);
        t.action("camtrue", &scri::camtrue);
    }
};

} // namespace nj
