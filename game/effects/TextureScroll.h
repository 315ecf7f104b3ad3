// TextureScroll (registered as "movementoftexture"): scrolls the main texture of its object's own material sideways with the
// game clock. start() finds the renderer; update() sets the "_MainTex" offset to
// (game time x scrollSpeed, 0) within one repeat of the texture, so objects with the same speed
// scroll in step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace nj {

class TextureScroll : public Component {
public:
    float scrollSpeed = 0.5f;    ///< texture offset units per second of game time
    Weak<MeshRenderer> renderer; ///< own renderer, found at start

    void start() override;
    void update() override;
    static void describe(TypeInfo<TextureScroll>& t) { t.field("scrollSpeed", &TextureScroll::scrollSpeed); }
};

} // namespace nj
